// Music through the kit against Debian's own players of the same files:
// GEM MAZE's module rendered by xmp, its FM song by adplay's disk writer on
// the same Nuked OPL3 core.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "headless_run.h"
#include "kit/sound.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/sound_blaster.h"
#include "platform/vga.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

const std::string kMusic = VEK2_MUSIC_FOLDER;

class KitMusicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    config.audio_path = folder_ / "kit.wav";
    config.audio_stereo = true;
    pc::PowerOn(config);
  }
  void TearDown() override { pc::PowerOff(); }

  // The machine's sound from its first frame that isn't silence.
  std::vector<int16_t> Played() {
    pc::PowerOff();
    return FromFirstSound(vek2_test::ReadWav(folder_ / "kit.wav"));
  }
  static std::vector<int16_t> FromFirstSound(const vek2_test::Wav& wav) {
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100);
    auto first = std::find_if(wav.samples.begin(), wav.samples.end(), [](int16_t s) { return s != 0; });
    size_t at = static_cast<size_t>(first - wav.samples.begin()) & ~size_t{1};
    return std::vector<int16_t>(wav.samples.begin() + static_cast<long>(at), wav.samples.end());
  }
  vek2_test::Wav Reference(const std::string& command) {
    const std::string line = "cd " + vek2_test::ShellQuoted(folder_.path().string()) + " && " + command + " >/dev/null 2>&1";
    EXPECT_EQ(std::system(line.c_str()), 0) << line;
    return vek2_test::ReadWav(folder_ / "reference.wav");
  }

  vek2_test::TempFolder folder_;
};

TEST_F(KitMusicTest, ModulesAndAdlibSongsLoadAndOtherFilesAreRefused) {
  VekMusic module;
  VekMusic song;
  ASSERT_TRUE(VekLoadMusic(module, kMusic + "/GEMTUNE.MOD")) << VekSoundError();
  ASSERT_TRUE(VekLoadMusic(song, kMusic + "/GEMTUNE.IMF")) << VekSoundError();
  EXPECT_FALSE(module.Fm());
  EXPECT_TRUE(song.Fm());
  VekMusic other;
  EXPECT_FALSE(VekLoadMusic(other, kMusic + "/make_music.py"));
  EXPECT_NE(VekSoundError().find("no tracker module"), std::string::npos) << VekSoundError();
  EXPECT_FALSE(VekLoadMusic(other, kMusic + "/NOSUCH.MOD"));
  EXPECT_NE(VekSoundError().find("not found"), std::string::npos) << VekSoundError();
  EXPECT_FALSE(other.data);
}

// The kit mixes a module with libxmp's own defaults (linear interpolation,
// channels panned fully), which xmp's command line gives with -i linear and
// -p 100. Alone at full volume nothing is added to it or clipped, and the
// card plays it at its rate: the two agree sample for sample.
TEST_F(KitMusicTest, AModuleSoundsAsXmpRendersIt) {
  VekMusic module;
  ASSERT_TRUE(VekLoadMusic(module, kMusic + "/GEMTUNE.MOD"));
  ASSERT_TRUE(VekPlayMusic(module, false));
  pc::Delay(9000);
  EXPECT_FALSE(VekMusicPlaying()) << "played once, to its end";
  const std::vector<int16_t> kit = Played();
  const std::vector<int16_t> xmp = FromFirstSound(Reference("xmp --norc --nocmd -q -f 44100 -i linear -p 100 -o reference.wav " +
                                                            vek2_test::ShellQuoted(kMusic + "/GEMTUNE.MOD")));
  ASSERT_GT(xmp.size(), 2u * 44100 * 7);
  ASSERT_GE(kit.size(), xmp.size());
  for (size_t i = 0; i < xmp.size(); ++i) ASSERT_EQ(kit[i], xmp[i]) << "sample " << i;
  EXPECT_TRUE(std::all_of(kit.begin() + static_cast<long>(xmp.size()), kit.end(), [](int16_t s) { return s == 0; }));
}

// The FM song against adplay's disk writer with the same Nuked OPL3 core.
// The register writes land within half a millisecond of adplay's (its disk
// writer steps the player between runs of 4 samples, the kit on a 2 kHz
// timer), so each note's oscillators start at another phase and the
// samples themselves differ; the loudness of every row of the tune (120 ms)
// agrees within 3 dB, and the song ends where adplay's does.
TEST_F(KitMusicTest, AnAdlibSongSoundsAsAdplayPlaysIt) {
  VekMusic song;
  ASSERT_TRUE(VekLoadMusic(song, kMusic + "/GEMTUNE.IMF"));
  ASSERT_TRUE(VekPlayMusic(song, false));
  pc::Delay(9000);
  EXPECT_FALSE(VekMusicPlaying()) << "played once, to its end";
  const std::vector<int16_t> kit = Played();
  const std::vector<int16_t> adplay = FromFirstSound(
      Reference("adplay -O disk -d reference.wav -e nuked -o " + vek2_test::ShellQuoted(kMusic + "/GEMTUNE.IMF")));
  constexpr size_t kRow = 2 * 44100 * 120 / 1000;
  auto loudness = [](const std::vector<int16_t>& samples, size_t from) {
    double sum = 0;
    for (size_t i = from; i < from + kRow && i < samples.size(); ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return std::sqrt(sum / kRow);
  };
  ASSERT_GT(adplay.size(), 60 * kRow);
  ASSERT_GE(kit.size(), adplay.size() + 8 * kRow);
  for (size_t from = 0; from + kRow <= adplay.size(); from += kRow) {
    const double reference = loudness(adplay, from);
    if (reference < 300) continue;
    EXPECT_NEAR(20 * std::log10(loudness(kit, from) / reference), 0, 3) << "row " << from / kRow;
  }
  EXPECT_LT(loudness(kit, adplay.size() + 4 * kRow), 30) << "silent after the song";
}

// The FM song's volume follows the operators' levels (0.75 dB a step) down
// to 47 dB; at 0 the card's mixer takes the FM chip down too and nothing at
// all is heard. A volume above 0 gives the mixer back its FM level.
TEST_F(KitMusicTest, AnAdlibSongAtVolumeZeroIsSilentAndTheOtherVolumesFollowTheirLevels) {
  VekMusic song;
  ASSERT_TRUE(VekLoadMusic(song, kMusic + "/GEMTUNE.IMF"));
  auto loudness = [](const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += static_cast<double>(s) * s;
    return std::sqrt(sum / static_cast<double>(samples.size()));
  };
  auto play_at = [&](uint8_t volume) {
    pc::PowerOff();
    SetUp();
    VekMusicVolume(volume);
    EXPECT_TRUE(VekPlayMusic(song, false));
    pc::Delay(3000);
    pc::PowerOff();
    return vek2_test::ReadWav(folder_ / "kit.wav").samples;
  };
  const double full = loudness(play_at(255));
  ASSERT_GT(full, 1000);
  // The song's loudness at each volume as the kit has always played it:
  // the levels' own steps (-2.25, -6, -18, -36, -47.25 dB) and a little
  // more where lower modulator levels soften the sound.
  const struct {
    uint8_t volume;
    double decibels;
  } cases[] = {{200, -2.97}, {128, -7.32}, {32, -18.06}, {4, -36.06}, {1, -47.40}};
  for (const auto& c : cases) {
    EXPECT_NEAR(20 * std::log10(loudness(play_at(c.volume)) / full), c.decibels, 0.2) << int{c.volume};
  }
  const std::vector<int16_t> silent = play_at(0);
  ASSERT_GT(silent.size(), 2u * 44100 * 3);
  EXPECT_EQ(std::count(silent.begin(), silent.end(), 0), static_cast<long>(silent.size())) << "every sample 0";

  SetUp();
  auto fm_level = [](uint8_t index) {
    pc::OutPortB(pc::kMixerIndex, index);
    return pc::InPortB(pc::kMixerData);
  };
  pc::OutPortB(pc::kMixerIndex, 0x34);
  pc::OutPortB(pc::kMixerData, 0xC0);  // the user's FM level, left
  VekMusicVolume(0);
  EXPECT_EQ(fm_level(0x34), 0x00);
  EXPECT_EQ(fm_level(0x35), 0x00);
  VekMusicVolume(90);
  EXPECT_EQ(fm_level(0x34), 0xC0) << "as it was";
  EXPECT_EQ(fm_level(0x35), 0xF8);
  // The program resets the mixer (0 dB) while the song is at 0: a 0 again
  // is silence again, and a volume above 0 gives back the program's level.
  VekMusicVolume(0);
  pc::OutPortB(pc::kMixerIndex, 0x00);
  pc::OutPortB(pc::kMixerData, 0x00);
  VekMusicVolume(0);
  EXPECT_EQ(fm_level(0x34), 0x00) << "muted again";
  EXPECT_EQ(fm_level(0x35), 0x00);
  VekMusicVolume(90);
  EXPECT_EQ(fm_level(0x34), 0xF8) << "the reset's level";
  EXPECT_EQ(fm_level(0x35), 0xF8);
}

// Stopped in the middle of the tune, a module fades out over the ramp
// instead of breaking off at a block's edge, and leaves silence.
TEST_F(KitMusicTest, AModuleStoppedFadesOutWithoutAClick) {
  VekMusic module;
  ASSERT_TRUE(VekLoadMusic(module, kMusic + "/GEMTUNE.MOD"));
  ASSERT_TRUE(VekPlayMusic(module, true));
  pc::Delay(2000);
  VekStopMusic();
  EXPECT_FALSE(VekMusicPlaying());
  pc::Delay(300);
  const std::vector<int16_t> kit = Played();
  size_t last = 0;
  for (size_t i = 0; i < kit.size(); ++i) {
    if (kit[i] != 0) last = i;
  }
  ASSERT_GT(last, 2u * 44100);
  int peak = 0;
  for (size_t i = last - 2 * kVekMixFrames; i < last; ++i) peak = std::max(peak, std::abs(int{kit[i]}));
  ASSERT_GT(peak, 2000) << "stopped where the tune sounds";
  int largest_end = 0;
  for (size_t i = last - 3; i <= last; ++i) largest_end = std::max(largest_end, std::abs(int{kit[i]}));
  EXPECT_LE(largest_end, 2 * peak / static_cast<int>(kVekRampFrames) + 1) << "the tune's last frames before silence";
}

}  // namespace
