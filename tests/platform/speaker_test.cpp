#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "headless.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "platform/wav_writer.h"
#include "platform/vga.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

using vek2_test::ReadWav;
using vek2_test::Tones;

class SpeakerTest : public ::testing::Test {
 protected:
  void PowerOnRecording() {
    pc::MachineConfig config = HeadlessConfig();
    config.audio_path = folder_ / "sound.wav";
    pc::PowerOn(config);
  }
  void TearDown() override { pc::PowerOff(); }
  vek2_test::Wav Recorded() {
    pc::PowerOff();
    return ReadWav(folder_ / "sound.wav");
  }
  static void Divisor(uint32_t divisor) {
    pc::OutPortB(pc::kTimerCommand, pc::kChannel2SquareWave);
    pc::OutPortB(pc::kTimerChannel2, static_cast<uint8_t>(divisor & 0xFF));
    pc::OutPortB(pc::kTimerChannel2, static_cast<uint8_t>(divisor >> 8 & 0xFF));
  }
  static void Gate(uint8_t bits) { pc::OutPortB(pc::kSystemControl, bits); }

  vek2_test::TempFolder folder_;
};

TEST_F(SpeakerTest, PlaysTheTimersFrequencyInTheRecording) {
  const struct {
    uint32_t divisor;
    double hz;
  } cases[] = {
      {2711, 1193182.0 / 2711},    // 440 Hz
      {1193, 1193182.0 / 1193},    // 1 kHz
      {65535, 1193182.0 / 65535},  // the lowest, 18.2 Hz
      {0, 1193182.0 / 65536},      // 0 counts as 65536
      {80, 1193182.0 / 80},        // 14.9 kHz
  };
  for (const auto& c : cases) {
    PowerOnRecording();
    pc::Delay(100);
    Divisor(c.divisor);
    Gate(pc::kSpeakerGate | pc::kSpeakerData);
    pc::Delay(800);
    Gate(0);
    pc::Delay(100);
    vek2_test::Wav wav = Recorded();
    ASSERT_EQ(wav.rate, 44100);
    ASSERT_EQ(wav.channels, 1);
    ASSERT_EQ(wav.bits, 16);
    EXPECT_NEAR(static_cast<double>(wav.samples.size()), 44100, 1);  // a second of machine time
    auto tones = Tones(wav, 60);
    ASSERT_EQ(tones.size(), 1u) << c.divisor;
    EXPECT_NEAR(tones[0].hz, c.hz, c.hz * 0.005 + 0.5) << c.divisor;
    EXPECT_NEAR(tones[0].start_ms, 100, c.hz < 100 ? 30 : 1) << c.divisor;  // a slow wave takes its time to rise
    EXPECT_NEAR(tones[0].end_ms, 900, c.hz < 100 ? 30 : 5) << c.divisor;
  }
}

TEST_F(SpeakerTest, SoundsOnlyWhileTheGateAndTheSpeakerBitAreBothSet) {
  PowerOnRecording();
  Divisor(1193);
  const uint8_t steps[] = {pc::kSpeakerGate, pc::kSpeakerData, 0, pc::kSpeakerGate | pc::kSpeakerData, 0,
                           pc::kSpeakerGate | pc::kSpeakerData | 0x0C, pc::kSpeakerGate};
  for (uint8_t bits : steps) {
    Gate(bits);
    EXPECT_EQ(pc::InPortB(pc::kSystemControl) & 0x0F, bits);  // what a program reads back to change a bit
    pc::Delay(100);
  }
  Gate(0);
  auto tones = Tones(Recorded());
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].start_ms, 300, 1);
  EXPECT_NEAR(tones[0].end_ms, 400, 5);
  EXPECT_NEAR(tones[1].start_ms, 500, 1);
  EXPECT_NEAR(tones[1].end_ms, 600, 5);
}

TEST_F(SpeakerTest, ANewCommandStopsTheToneUntilTheWholeCountIsWritten) {
  PowerOnRecording();
  Divisor(1193);
  Gate(pc::kSpeakerGate | pc::kSpeakerData);
  pc::Delay(100);
  pc::OutPortB(pc::kTimerCommand, pc::kChannel2SquareWave);
  pc::OutPortB(pc::kTimerChannel2, 0x55);  // the low byte alone
  EXPECT_EQ(pc::TheMachine().speaker.Frequency(), 0);
  pc::Delay(100);
  pc::OutPortB(pc::kTimerChannel2, 0x05);  // 0555h: 875 Hz
  EXPECT_NEAR(pc::TheMachine().speaker.Frequency(), 1193182.0 / 0x555, 0.01);
  pc::Delay(100);
  Gate(0);
  auto tones = Tones(Recorded());
  ASSERT_EQ(tones.size(), 2u);
  EXPECT_NEAR(tones[0].hz, 1000, 3);
  EXPECT_NEAR(tones[1].hz, 875, 3);
  EXPECT_NEAR(tones[1].start_ms, 200, 1);
}

TEST_F(SpeakerTest, TonesStartAndStopWithoutAClick) {
  PowerOnRecording();
  Divisor(2711);
  pc::Delay(10);
  Gate(pc::kSpeakerGate | pc::kSpeakerData);
  pc::Delay(200);
  Gate(0);
  pc::Delay(20);
  auto samples = Recorded().samples;
  int loudest = 0;
  for (int16_t s : samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  ASSERT_GT(loudest, 4000);
  // No step from one sample to the next comes near the wave's own edge
  // inside the first and last millisecond, and the sound ends at silence.
  const size_t start = 441, stop = 441 * 21;
  for (size_t i = start; i < start + 44; ++i) EXPECT_LT(std::abs(samples[i + 1] - samples[i]), loudest / 4) << i;
  for (size_t i = stop; i < stop + 44; ++i) EXPECT_LT(std::abs(samples[i + 1] - samples[i]), loudest / 4) << i;
  EXPECT_EQ(samples.back(), 0);
}

TEST_F(SpeakerTest, ASoundThatCantBeWrittenIsSaidAndLeavesNothingBehind) {
  pc::MachineConfig config = HeadlessConfig();
  // Refused at power-on, as it would fail at the end.
  config.audio_path = folder_ / "no such folder/sound.wav";
  testing::internal::CaptureStderr();
  EXPECT_THROW(pc::PowerOn(config), pc::ProgramExit);
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("cannot write the sound " + config.audio_path +
                        " (VEK2_AUDIO): the folder doesn't exist"),
            std::string::npos)
      << errors;
  // A disk that fills during the run: said with its reason at the end.
  config.audio_path = folder_ / "sound.wav";
  config.fail_write = 1;
  pc::PowerOn(config);
  Divisor(1193);
  Gate(pc::kSpeakerGate | pc::kSpeakerData);
  pc::Delay(10);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(pc::PowerOff());
  errors = testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("cannot write the sound " + config.audio_path + " (VEK2_AUDIO): the disk is full"),
            std::string::npos)
      << errors;
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
  config.fail_write = 0;
  // A run that ends without powering off (a crash) leaves no half file.
  config.audio_path = folder_ / "sound.wav";
  {
    pc::devices::WavWriter unfinished(config.audio_path, false);
    const std::vector<int16_t> two_seconds(2 * 2 * 44100, 1000);  // written as it goes
    unfinished.Frames(two_seconds.data(), two_seconds.size() / 2);
  }
  EXPECT_TRUE(std::filesystem::is_empty(folder_.path()));
}

// The sound replaces the file as the programs' files are replaced: through
// a link, which stays, and with no temporary left beside it.
TEST_F(SpeakerTest, TheSoundIsWrittenThroughALink) {
  std::filesystem::create_symlink("kept.wav", folder_ / "sound.wav");
  PowerOnRecording();
  Divisor(1193);
  Gate(pc::kSpeakerGate | pc::kSpeakerData);
  pc::Delay(1500);  // more than a second: written as it goes
  ASSERT_TRUE(pc::PowerOff());
  EXPECT_TRUE(std::filesystem::is_symlink(folder_ / "sound.wav"));
  EXPECT_NEAR(static_cast<double>(ReadWav(folder_ / "kept.wav").samples.size()), 1.5 * 44100, 1);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                          std::filesystem::directory_iterator()),
            2);
}

TEST_F(SpeakerTest, TheCountReadsBackAsItRunsDown) {
  PowerOnHeadless();
  Divisor(1000);
  pc::OutPortB(pc::kTimerCommand, 0x80);  // latch channel 2
  uint16_t first = static_cast<uint16_t>(pc::InPortB(pc::kTimerChannel2) | pc::InPortB(pc::kTimerChannel2) << 8);
  EXPECT_LE(first, 1000);
  EXPECT_EQ(first % 2, 0);  // the square-wave mode counts by two
  EXPECT_EQ(pc::InPortB(0x43), 0xFF);  // the command port can't be read
}

}  // namespace
