// The kit's sampled sound on the Sound Blaster: what the machine played
// (VEK2_AUDIO in stereo) frame by frame. The card starts at the first
// VekPlaySound; a sound then begins kVekLatencyFrames after the card's
// frame at the call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "kit/sound.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

class KitMixerTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOn(); }
  void TearDown() override { pc::PowerOff(); }
  void PowerOn() {
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    config.audio_path = folder_ / "sound.wav";
    config.audio_stereo = true;
    pc::PowerOn(config);
  }
  // The left and right samples of frame n.
  struct Frames {
    std::vector<int16_t> samples;
    int Left(size_t n) const { return n * 2 < samples.size() ? samples[2 * n] : 0; }
    int Right(size_t n) const { return n * 2 + 1 < samples.size() ? samples[2 * n + 1] : 0; }
    size_t Count() const { return samples.size() / 2; }
  };
  Frames Played() {
    pc::PowerOff();
    vek2_test::Wav wav = vek2_test::ReadWav(folder_ / "sound.wav");
    EXPECT_EQ(wav.channels, 2);
    return Frames{wav.samples};
  }
  // A mono sound of frames samples of one value.
  static VekSound Constant(int16_t value, uint32_t frames) {
    VekSound sound;
    sound.channels = 1;
    sound.samples = std::make_shared<const std::vector<int16_t>>(frames, value);
    return sound;
  }
  static uint32_t FrameAt(uint32_t ms) { return ms * 441 / 10; }

  vek2_test::TempFolder folder_;
};

TEST_F(KitMixerTest, ASoundStartsAtItsExactFrameAndPlaysItsSamples) {
  const VekSound flat = Constant(8000, 4410);
  pc::Delay(100);  // the card starts at machine frame 4410
  ASSERT_EQ(VekPlaySound(flat), 0);
  pc::Delay(200);  // the card is at its frame 8820
  ASSERT_EQ(VekPlaySound(flat), 1);
  pc::Delay(300);
  const Frames played = Played();
  const uint32_t starts[] = {FrameAt(100) + kVekLatencyFrames, FrameAt(300) + kVekLatencyFrames};
  for (uint32_t start : starts) {
    EXPECT_EQ(played.Left(start - 1), 0) << start;
    EXPECT_EQ(played.Left(start), 8000 / 32) << "the first frame of its fade-in, " << start;
    for (uint32_t i = kVekRampFrames; i < 4410 - kVekRampFrames; ++i) {
      ASSERT_EQ(played.Left(start + i), 8000) << start + i;
      ASSERT_EQ(played.Right(start + i), 8000) << start + i;
    }
    EXPECT_EQ(played.Left(start + 4409), 8000 / 32) << "the last frame of its fade-out";
    EXPECT_EQ(played.Left(start + 4410), 0);
  }
}

TEST_F(KitMixerTest, VoicesSumAndTheSumIsClipped) {
  VekPlaySound(Constant(20000, 4410));
  VekPlaySound(Constant(-3000, 4410));
  pc::Delay(100);
  VekPlaySound(Constant(20000, 4410));
  VekPlaySound(Constant(20000, 4410));
  pc::Delay(300);
  const Frames played = Played();
  const uint32_t first = kVekLatencyFrames + 1000;
  EXPECT_EQ(played.Left(first), 17000);
  const uint32_t both = FrameAt(100) + kVekLatencyFrames + 1000;  // 20000 x 3 - 3000
  EXPECT_EQ(played.Left(both), 32767);
  EXPECT_EQ(played.Right(both), 32767);
}

TEST_F(KitMixerTest, VolumeAndPanScaleEachChannel) {
  const struct {
    uint8_t volume;
    int8_t pan;
    double left;
    double right;
  } cases[] = {
      {255, kVekCentre, 8000, 8000},
      {128, kVekCentre, 8000 * 128 / 255.0, 8000 * 128 / 255.0},
      {0, kVekCentre, 0, 0},
      {255, kVekLeft, 8000, 0},
      {255, kVekRight, 0, 8000},
      {255, 64, 8000 * 63 / 127.0, 8000},
      {255, -32, 8000, 8000 * 95 / 127.0},
      {51, 127, 0, 1600},
      {255, -128, 8000, 0},  // the one int8_t value below the range: full left
  };
  for (const auto& c : cases) {
    PowerOn();
    VekPlaySound(Constant(8000, 4410), c.volume, c.pan);
    pc::Delay(200);
    const Frames played = Played();
    const uint32_t middle = kVekLatencyFrames + 2000;
    EXPECT_NEAR(played.Left(middle), c.left, 1) << int{c.volume} << " " << int{c.pan};
    EXPECT_NEAR(played.Right(middle), c.right, 1) << int{c.volume} << " " << int{c.pan};
  }
}

TEST_F(KitMixerTest, TheEffectsVolumeScalesEverySound) {
  VekSoundVolume(102);
  VekPlaySound(Constant(8000, 4410), 128);
  pc::Delay(200);
  EXPECT_NEAR(Played().Left(kVekLatencyFrames + 2000), 8000 * 102 / 255.0 * 128 / 255.0, 1);
}

// Sixteen voices play at once; a seventeenth makes the one that began first
// fade out from the frame the new one begins at.
TEST_F(KitMixerTest, ASeventeenthSoundTakesTheVoiceThatBeganFirst) {
  std::vector<int> voices;
  const VekSound quiet = Constant(1000, 44100);
  voices.push_back(VekPlaySound(quiet));
  pc::Delay(10);
  for (int i = 1; i < kVekVoices; ++i) voices.push_back(VekPlaySound(quiet));
  pc::Delay(100);
  const int seventeenth = VekPlaySound(quiet);
  ASSERT_GE(seventeenth, 0);
  pc::Delay(200);
  EXPECT_FALSE(VekSoundPlaying(voices[0]));
  for (int i = 1; i < kVekVoices; ++i) EXPECT_TRUE(VekSoundPlaying(voices[static_cast<size_t>(i)])) << i;
  EXPECT_TRUE(VekSoundPlaying(seventeenth));
  const Frames played = Played();
  const uint32_t before = FrameAt(110) + kVekLatencyFrames - 1;
  const uint32_t after = FrameAt(110) + kVekLatencyFrames + kVekRampFrames;
  EXPECT_EQ(played.Left(FrameAt(10) + kVekLatencyFrames + 100), 16000);
  EXPECT_EQ(played.Left(before), 16000);
  EXPECT_EQ(played.Left(after), 16000) << "fifteen of the first and the new one";
  int largest_step = 0;
  for (uint32_t n = before; n < after; ++n) largest_step = std::max(largest_step, std::abs(played.Left(n + 1) - played.Left(n)));
  EXPECT_LE(largest_step, 2 * 1000 / 32 + 1) << "the handover fades";
}

// A sound that starts or is stopped at full level fades in and out over a
// few frames: no step larger than its level over the ramp.
TEST_F(KitMixerTest, NoClickAtAStartAStopOrAnEnd) {
  const int voice = VekPlaySound(Constant(16000, 44100));
  VekPlaySound(Constant(-16000, 2000));
  pc::Delay(300);
  ASSERT_TRUE(VekSoundPlaying(voice));
  VekStopSound(voice);
  pc::Delay(200);
  EXPECT_FALSE(VekSoundPlaying(voice));
  const Frames played = Played();
  int largest_step = 0;
  uint32_t last_sound = 0;
  for (size_t n = 0; n + 1 < played.Count(); ++n) {
    largest_step = std::max(largest_step, std::abs(played.Left(n + 1) - played.Left(n)));
    if (played.Left(n) != 0) last_sound = static_cast<uint32_t>(n);
  }
  EXPECT_LE(largest_step, 2 * 16000 / 32 + 1);
  EXPECT_EQ(last_sound, FrameAt(300) + kVekLatencyFrames + kVekRampFrames - 1) << "stopped after its fade";
}

TEST_F(KitMixerTest, NothingToPlayGivesNoVoice) {
  EXPECT_EQ(VekPlaySound(VekSound{}), -1);
  EXPECT_FALSE(VekSoundPlaying(-1));
  EXPECT_FALSE(VekSoundPlaying(12345));
  VekStopSound(12345);  // nothing happens
}

}  // namespace
