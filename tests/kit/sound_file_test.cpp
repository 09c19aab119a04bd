// Loading sounds: WAV and VOC files made by other tools (tests/kit/sounds),
// resampled to 44.1 kHz, and the files the kit refuses with their reasons.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "kit/sound.h"
#include "kit_fixture.h"
#include "temp_folder.h"

namespace {

const std::string kFolder = VEK2_SOUND_FIXTURES;

TEST(KitSoundFileTest, LoadsWavAndVocFilesAt441kHz) {
  const struct {
    const char* name;
    uint8_t channels;
    uint32_t frames;
    uint32_t frame;  // a frame to look at, and its samples
    int left;
    int right;
  } cases[] = {
      {"RISE8", 1, 256, 4 * 10, 10 * 256, 10 * 256},                // .WAV added; 11025 Hz, each sample 4 frames
      {"RISE8.WAV", 1, 256, 4 * 10 + 2, 10 * 256 + 128, 10 * 256 + 128},  // halfway between two samples
      {"rise8.wav", 1, 256, 0, 0, 0},                               // the name found ignoring case
      {"PAIR16.WAV", 2, 100, 42, 4200, -4200},                      // 16-bit stereo, kept as it is
      {"RISE8.VOC", 1, 257, 0, 0, 0},                               // 10989 Hz from its time constant
      {"PAIR16.VOC", 2, 100, 99, 9900, -9900},                      // SoX's 16-bit stereo: its last frames lie past the block's length
      {"LEFT16.VOC", 1, 400, 396, 9900, 9900},                      // SoX's 16-bit mono at 11025 Hz, its last sample
  };
  kit_test::PowerOnHeadless();
  for (const auto& c : cases) {
    VekSound sound;
    ASSERT_TRUE(VekLoadSound(sound, kFolder + "/" + c.name)) << c.name << ": " << VekSoundError();
    EXPECT_EQ(sound.channels, c.channels) << c.name;
    EXPECT_EQ(sound.Frames(), c.frames) << c.name;
    const auto& samples = *sound.samples;
    EXPECT_EQ(samples[c.frame * c.channels], c.left) << c.name;
    EXPECT_EQ(samples[c.frame * c.channels + c.channels - 1], c.right) << c.name;
  }
  VekSound voc;
  ASSERT_TRUE(VekLoadSound(voc, kFolder + "/RISE8.VOC"));
  EXPECT_NEAR((*voc.samples)[256], 63 * 256, 256) << "the last sample, near its end";
}

TEST(KitSoundFileTest, SixteenBitVocsOfSoxAndFfmpegHoldTheSamplesOfTheirWav) {
  kit_test::PowerOnHeadless();
  VekSound wav;
  VekSound voc;
  ASSERT_TRUE(VekLoadSound(wav, kFolder + "/PAIR16.WAV"));
  for (const char* name : {"PAIR16.VOC", "FFPAIR16.VOC"}) {
    ASSERT_TRUE(VekLoadSound(voc, kFolder + "/" + name)) << name << ": " << VekSoundError();
    EXPECT_EQ(*voc.samples, *wav.samples) << name;
  }
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

std::string Le(uint32_t value, int bytes) {
  std::string out;
  for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
  return out;
}

const std::string voc_head = std::string("Creative Voice File\x1A", 20) + Le(26, 2) + Le(0x010A, 2) + Le(0x1129, 2);

// A new-format sound block's header: rate, bits, channels, codec (0 for
// 8-bit PCM, 4 for 16-bit) and 4 reserved bytes.
std::string NewBlockHead(uint32_t rate, uint8_t bits, uint8_t channels) {
  return Le(rate, 4) + static_cast<char>(bits) + static_cast<char>(channels) + Le(bits == 16 ? 4 : 0, 2) + Le(0, 4);
}

std::vector<int16_t> Samples(const std::string& bytes) {
  std::vector<int16_t> out;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    out.push_back(static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) | static_cast<uint8_t>(bytes[i + 1]) << 8));
  }
  return out;
}

std::string Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, const std::string& data) {
  std::string fmt = Le(format, 2) + Le(channels, 2) + Le(rate, 4) + Le(rate * channels * bits / 8, 4) +
                    Le(static_cast<uint32_t>(channels * bits / 8), 2) + Le(bits, 2);
  std::string body = "WAVEfmt " + Le(16, 4) + fmt + "data" + Le(static_cast<uint32_t>(data.size()), 4) + data;
  return "RIFF" + Le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(KitSoundFileTest, AVocSoundBlockLongerThanTheFileGivesWhatIsThere) {
  vek2_test::TempFolder folder;
  const std::string five = Le(1000, 2) + Le(2000, 2) + Le(static_cast<uint16_t>(-3000), 2) + Le(4000, 2) + Le(5000, 2);
  const std::string text_block = "\x05" + Le(4, 3) + std::string("abc\0", 4);
  const struct {
    const char* name;
    std::string bytes;
    std::vector<int16_t> samples;
  } cases[] = {
      // A recording never finished: its block's length runs past the end,
      // the half sample at the end is left out.
      {"UNDONE9.VOC", voc_head + "\x09" + Le(12 + 400, 3) + NewBlockHead(44100, 16, 1) + five + "\x7F", Samples(five)},
      {"UNDONE8.VOC", voc_head + "\x09" + Le(12 + 400, 3) + NewBlockHead(44100, 8, 1) + std::string("\x80\xFF\x00", 3),
       {0, 127 * 256, -128 * 256}},
      // Exactly 8 bytes before the terminator, but a block of their own (a
      // text): the block's length is right.
      {"TEXT9.VOC", voc_head + "\x09" + Le(12 + 4, 3) + NewBlockHead(44100, 16, 1) + five.substr(0, 4) + text_block + '\0',
       Samples(five.substr(0, 4))},
  };
  kit_test::PowerOnHeadless();
  for (const auto& c : cases) {
    const std::filesystem::path path = folder / c.name;
    Write(path, c.bytes);
    VekSound sound;
    ASSERT_TRUE(VekLoadSound(sound, path.string())) << c.name << ": " << VekSoundError();
    EXPECT_EQ(*sound.samples, c.samples) << c.name;
  }
}

TEST(KitSoundFileTest, AFileThatIsNoSoundFailsWithItsReasonAndKeepsTheSound) {
  vek2_test::TempFolder folder;
  const struct {
    const char* name;
    std::string bytes;  // empty: no such file
    const char* reason;
  } cases[] = {
      {"MISSING.WAV", "", "not found"},
      {"TEXT.WAV", "hello, this is no sound at all", "neither a WAV nor a VOC file"},
      {"FLOAT.WAV", Wav(3, 1, 44100, 32, std::string(8, '\0')), "compressed; only PCM"},
      {"DEEP.WAV", Wav(1, 1, 44100, 24, std::string(6, '\0')), "24-bit samples"},
      {"SIX.WAV", Wav(1, 6, 44100, 16, std::string(12, '\0')), "6 channels"},
      {"SLOW.WAV", Wav(1, 1, 10, 16, std::string(12, '\0')), "outside 1000..192000 Hz"},
      {"NODATA.WAV", Wav(1, 1, 44100, 16, "").substr(0, 36), "no samples"},
      {"CUT.VOC", voc_head + "\x01" + Le(1000, 3) + "\xA5", "cut short"},
      {"ADPCM.VOC", voc_head + "\x01" + Le(4, 3) + std::string("\xA5\x01\x80\x80", 4), "compressed"},
      // A block 9 short of its samples by other than SoX's 8 bytes: what
      // follows its length is read as a block, and is none.
      {"SHORT9.VOC", voc_head + "\x09" + Le(14, 3) + NewBlockHead(44100, 16, 1) + Le(100, 2) + "\xDE\xAD\xBE\xEF" + '\0',
       "cut short"},
      {"HEAD9.VOC", voc_head + "\x09" + Le(1000, 3) + NewBlockHead(44100, 16, 1).substr(0, 8), "cut short"},
  };
  kit_test::PowerOnHeadless();
  VekSound kept;
  ASSERT_TRUE(VekLoadSound(kept, kFolder + "/PAIR16.WAV"));
  for (const auto& c : cases) {
    const std::filesystem::path path = folder / c.name;
    if (!c.bytes.empty()) Write(path, c.bytes);
    VekSound sound = kept;
    EXPECT_FALSE(VekLoadSound(sound, path.string())) << c.name;
    EXPECT_NE(VekSoundError().find(c.reason), std::string::npos) << c.name << ": " << VekSoundError();
    EXPECT_EQ(sound.samples, kept.samples) << c.name;
  }
}

}  // namespace
