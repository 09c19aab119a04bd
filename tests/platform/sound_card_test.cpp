// The Sound Blaster, the DMA controller and the FM chip as a DOS program
// drives them: each test writes the ports itself, as such a program did,
// and looks at what the machine played (VEK2_AUDIO in stereo).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>

#include "headless.h"
#include "platform/clock.h"
#include "platform/dma.h"
#include "platform/heap.h"
#include "platform/interrupts.h"
#include "platform/machine.h"
#include "platform/opl.h"
#include "platform/sound_blaster.h"
#include "platform/system_timer.h"
#include "platform/vga.h"
#include "temp_folder.h"
#include "wav_file.h"

namespace {

int interrupts_seen = 0;
bool acknowledge = true;
int ticks_seen = 0;

void CardInterrupt() {
  ++interrupts_seen;
  if (acknowledge) {
    pc::InPortB(pc::kDspReadStatus);
    pc::InPortB(pc::kDspAck16);
  }
  pc::OutPortB(0x20, 0x20);  // end of interrupt to the PIC
}

void TimerTick() { ++ticks_seen; }

class SoundCardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    interrupts_seen = 0;
    ticks_seen = 0;
    acknowledge = true;
    pc::MachineConfig config = HeadlessConfig();
    config.audio_path = folder_ / "sound.wav";
    config.audio_stereo = true;
    pc::PowerOn(config);
    pc::SetIntVec(pc::kSoundBlasterInterrupt, CardInterrupt);
  }
  void TearDown() override { pc::PowerOff(); }

  // Left and right samples, frame by frame.
  std::vector<int16_t> Played() {
    pc::PowerOff();
    vek2_test::Wav wav = vek2_test::ReadWav(folder_ / "sound.wav");
    EXPECT_EQ(wav.channels, 2);
    return wav.samples;
  }

  static bool ResetDsp() {
    pc::OutPortB(pc::kDspReset, 1);
    pc::OutPortB(pc::kDspReset, 0);
    return (pc::InPortB(pc::kDspReadStatus) & 0x80) && pc::InPortB(pc::kDspReadData) == pc::kDspReady;
  }
  static void Dsp(std::initializer_list<uint8_t> bytes) {
    for (uint8_t b : bytes) {
      while (pc::InPortB(pc::kDspWrite) & 0x80) {
      }
      pc::OutPortB(pc::kDspWrite, b);
    }
  }
  static uint8_t DspRead() { return pc::InPortB(pc::kDspReadData); }

  // A buffer in the PC's memory that no DMA page boundary cuts.
  static uint8_t* DmaBuffer(uint32_t size) {
    auto* block = static_cast<uint8_t*>(pc::GetMem(size));
    EXPECT_EQ(pc::PhysicalAddress(block) >> 16, (pc::PhysicalAddress(block) + size - 1) >> 16);
    return block;
  }

  // Channel 1 (bytes) or 5 (words): address, page, count of units - 1, mode.
  static void ProgramDma(int channel, const uint8_t* buffer, uint32_t units, bool auto_init) {
    const bool words = channel >= 4;
    const uint32_t physical = pc::PhysicalAddress(buffer);
    const uint16_t mask = words ? pc::kDma16Mask : pc::kDmaMask;
    const uint8_t select = static_cast<uint8_t>(channel & 3);
    pc::OutPortB(mask, static_cast<uint8_t>(pc::kDmaMaskOn | select));
    pc::OutPortB(words ? pc::kDma16FlipFlop : pc::kDmaFlipFlop, 0);
    pc::OutPortB(words ? pc::kDma16Mode : pc::kDmaMode,
                 static_cast<uint8_t>(pc::kDmaModeSingle | pc::kDmaModeRead | (auto_init ? pc::kDmaModeAutoInit : 0) | select));
    const uint32_t address = words ? physical >> 1 : physical;
    pc::OutPortB(pc::DmaAddressPort(channel), static_cast<uint8_t>(address & 0xFF));
    pc::OutPortB(pc::DmaAddressPort(channel), static_cast<uint8_t>(address >> 8 & 0xFF));
    pc::OutPortB(pc::DmaPagePort(channel), static_cast<uint8_t>(physical >> 16));
    pc::OutPortB(pc::DmaCountPort(channel), static_cast<uint8_t>((units - 1) & 0xFF));
    pc::OutPortB(pc::DmaCountPort(channel), static_cast<uint8_t>((units - 1) >> 8));
    pc::OutPortB(mask, select);
  }
  static void Rate(uint16_t hz) { Dsp({pc::dsp::kOutputRate, static_cast<uint8_t>(hz >> 8), static_cast<uint8_t>(hz & 0xFF)}); }

  vek2_test::TempFolder folder_;
};

TEST_F(SoundCardTest, TheDspAnswersItsResetVersionAndTests) {
  EXPECT_EQ(pc::InPortB(pc::kDspReadData), 0xFF) << "nothing to read before a reset";
  ASSERT_TRUE(ResetDsp());
  Dsp({pc::dsp::kVersion});
  EXPECT_EQ(DspRead(), 4);
  EXPECT_EQ(DspRead(), 5);
  Dsp({pc::dsp::kInvert, 0x5A});
  EXPECT_EQ(DspRead(), 0xA5);
  Dsp({pc::dsp::kSpeakerStatus});
  EXPECT_EQ(DspRead(), 0x00) << "a reset turns the speaker off";
  Dsp({pc::dsp::kSpeakerOn, pc::dsp::kSpeakerStatus});
  EXPECT_EQ(DspRead(), 0xFF);
  EXPECT_EQ(pc::InPortB(pc::kDspReadStatus) & 0x80, 0) << "all read";
  pc::OutPortB(pc::kMixerIndex, 0x80);
  EXPECT_EQ(pc::InPortB(pc::kMixerData), 0x02) << "IRQ 5";
  pc::OutPortB(pc::kMixerIndex, 0x81);
  EXPECT_EQ(pc::InPortB(pc::kMixerData), 0x22) << "DMA 1 and 5";
  Dsp({pc::dsp::kIrq8});
  EXPECT_EQ(interrupts_seen, 1) << "F2h raises the interrupt at once";
}

// 8-bit unsigned mono, one block: each byte b is played as (b - 128) x 256
// in both channels from the frame the command came, then silence, and one
// interrupt at the end.
TEST_F(SoundCardTest, ASingleCycleBlockPlaysTheBytesItWasGiven) {
  constexpr uint32_t kLength = 300;
  uint8_t* buffer = DmaBuffer(kLength);
  for (uint32_t i = 0; i < kLength; ++i) buffer[i] = static_cast<uint8_t>(i * 7);
  ASSERT_TRUE(ResetDsp());
  Dsp({pc::dsp::kSpeakerOn});
  Rate(44100);
  pc::Delay(10);  // frame 441
  ProgramDma(pc::kSoundBlasterDma8, buffer, kLength, false);
  Dsp({pc::dsp::kSingle8, static_cast<uint8_t>((kLength - 1) & 0xFF), static_cast<uint8_t>((kLength - 1) >> 8)});
  pc::Delay(5);
  EXPECT_EQ(interrupts_seen, 0) << "not before the block's end";
  pc::Delay(20);
  EXPECT_EQ(interrupts_seen, 1);
  std::vector<int16_t> played = Played();
  ASSERT_GE(played.size(), 2u * (441 + kLength + 10));
  for (uint32_t i = 0; i < 441; ++i) ASSERT_EQ(played[2 * i], 0) << i;
  for (uint32_t i = 0; i < kLength; ++i) {
    const int expected = (static_cast<int>(buffer[i]) - 128) * 256;
    ASSERT_EQ(played[2 * (441 + i)], expected) << i;
    ASSERT_EQ(played[2 * (441 + i) + 1], expected) << i;
  }
  for (uint32_t i = 441 + kLength; i < 441 + kLength + 10; ++i) EXPECT_EQ(played[2 * i], 0) << i;
}

// 16-bit signed stereo, auto-initialised over a buffer of two blocks, as a
// game's mixer runs it: the interrupt comes at every block's end and the
// buffer plays round and round until the program leaves auto-init.
TEST_F(SoundCardTest, AutoInitialisedStereoPlaysRoundTheBufferWithAnInterruptABlock) {
  constexpr uint32_t kFrames = 256;  // the whole buffer, two blocks
  auto* buffer = reinterpret_cast<int16_t*>(DmaBuffer(kFrames * 4));
  for (uint32_t i = 0; i < kFrames; ++i) {
    buffer[2 * i] = static_cast<int16_t>(i * 100);
    buffer[2 * i + 1] = static_cast<int16_t>(-static_cast<int>(i) * 50);
  }
  ASSERT_TRUE(ResetDsp());
  Dsp({pc::dsp::kSpeakerOn});
  Rate(44100);
  ProgramDma(pc::kSoundBlasterDma16, reinterpret_cast<uint8_t*>(buffer), kFrames * 2, true);
  constexpr uint32_t kBlockSamples = kFrames;  // half the buffer's frames, two samples each
  Dsp({pc::dsp::kPlay16 | pc::dsp::kAutoInit | pc::dsp::kFifo, pc::dsp::kModeSigned | pc::dsp::kModeStereo,
       static_cast<uint8_t>((kBlockSamples - 1) & 0xFF), static_cast<uint8_t>((kBlockSamples - 1) >> 8)});
  pc::Delay(100);  // 4410 frames: 34 blocks
  EXPECT_EQ(interrupts_seen, 4410 / 128);
  Dsp({pc::dsp::kExitAuto16});
  const int seen = interrupts_seen;
  pc::Delay(100);
  EXPECT_EQ(interrupts_seen, seen + 1) << "the block under way ends, then nothing";
  std::vector<int16_t> played = Played();
  ASSERT_GE(played.size(), 2u * 4410);
  for (uint32_t i = 0; i < 4410; ++i) {
    ASSERT_EQ(played[2 * i], buffer[2 * (i % kFrames)]) << i;
    ASSERT_EQ(played[2 * i + 1], buffer[2 * (i % kFrames) + 1]) << i;
  }
  const size_t end = 4410 + 128 * 2;  // past the last block
  EXPECT_EQ(played[2 * end], 0);
}

TEST_F(SoundCardTest, AnInterruptNotAcknowledgedIsNotRaisedAgain) {
  acknowledge = false;
  std::vector<uint8_t> silence(512, 0x80);
  uint8_t* buffer = DmaBuffer(512);
  std::memcpy(buffer, silence.data(), 512);
  ASSERT_TRUE(ResetDsp());
  Rate(44100);
  ProgramDma(pc::kSoundBlasterDma8, buffer, 512, true);
  Dsp({pc::dsp::kBlockSize, 255, 0, pc::dsp::kAuto8});
  pc::Delay(100);
  EXPECT_EQ(interrupts_seen, 1);
  acknowledge = true;
  pc::InPortB(pc::kDspReadStatus);  // acknowledged now
  pc::Delay(100);
  EXPECT_GT(interrupts_seen, 10);
}

// Below 44.1 kHz a frame between two samples lies on the line between them;
// with the speaker off nothing is heard.
TEST_F(SoundCardTest, ASlowerRateIsResampledAndTheSpeakerGatesTheSound) {
  uint8_t* buffer = DmaBuffer(8);
  const uint8_t bytes[8] = {128, 192, 128, 64, 128, 192, 128, 64};
  std::memcpy(buffer, bytes, 8);
  ASSERT_TRUE(ResetDsp());
  Dsp({pc::dsp::kSpeakerOn});
  Rate(22050);
  ProgramDma(pc::kSoundBlasterDma8, buffer, 8, false);
  Dsp({pc::dsp::kSingle8, 7, 0});
  pc::Delay(10);
  Dsp({pc::dsp::kSpeakerOff});
  ProgramDma(pc::kSoundBlasterDma8, buffer, 8, false);
  Dsp({pc::dsp::kSingle8, 7, 0});
  pc::Delay(10);
  EXPECT_EQ(interrupts_seen, 2) << "playing on, unheard";
  std::vector<int16_t> played = Played();
  const int expected[] = {0, 32 * 256, 64 * 256, 32 * 256, 0, -32 * 256, -64 * 256, -32 * 256, 0};
  for (size_t i = 0; i < std::size(expected); ++i) EXPECT_EQ(played[2 * i], expected[i]) << i;
  for (size_t i = 441; i < played.size() / 2; ++i) ASSERT_EQ(played[2 * i], 0) << i;
}

// The DMA count runs down as the card takes the samples: a mixer reads it
// to know where the card is.
TEST_F(SoundCardTest, TheDmaCountTellsHowFarTheCardHasCome) {
  uint8_t* buffer = DmaBuffer(4096);
  std::memset(buffer, 0x80, 4096);
  ASSERT_TRUE(ResetDsp());
  Rate(44100);
  ProgramDma(pc::kSoundBlasterDma8, buffer, 4096, true);
  Dsp({pc::dsp::kBlockSize, 0xFF, 0x07, pc::dsp::kAuto8});
  pc::Delay(20);  // 882 frames
  pc::OutPortB(pc::kDmaFlipFlop, 0);
  uint32_t count = pc::InPortB(pc::DmaCountPort(1));
  count |= static_cast<uint32_t>(pc::InPortB(pc::DmaCountPort(1))) << 8;
  EXPECT_EQ(count, 4095u - 882u);
}

// The usual AdLib detection: reset both timers and the flags, see a clear
// status, start timer 1 at FFh, wait over 80 us, see bits 7 and 6.
TEST_F(SoundCardTest, TheAdlibDetectionRoutineFindsTheChip) {
  auto write = [](uint8_t reg, uint8_t value) {
    pc::OutPortB(pc::kOplIndex, reg);
    for (int i = 0; i < 6; ++i) pc::InPortB(pc::kOplIndex);
    pc::OutPortB(pc::kOplData, value);
    for (int i = 0; i < 35; ++i) pc::InPortB(pc::kOplIndex);
  };
  write(0x04, 0x60);
  write(0x04, 0x80);
  const uint8_t before = pc::InPortB(pc::kOplIndex);
  write(0x02, 0xFF);
  write(0x04, 0x21);
  for (int i = 0; i < 200; ++i) pc::InPortB(pc::kOplIndex);
  const uint8_t after = pc::InPortB(pc::kOplIndex);
  write(0x04, 0x60);
  write(0x04, 0x80);
  EXPECT_EQ(before & 0xE0, 0x00);
  EXPECT_EQ(after & 0xE0, 0xC0);
  EXPECT_EQ(after & 0x06, 0x00) << "an OPL3";
  EXPECT_EQ(pc::InPortB(pc::kOplIndex) & 0xE0, 0x00) << "cleared";
}

void FmWrite(uint8_t reg, uint8_t value) {
  pc::OutPortB(pc::kOplIndex, reg);
  pc::OutPortB(pc::kOplData, value);
}

// A 440 Hz note on the FM chip's first channel, keyed on.
void FmNote() {
  const uint8_t voice[][2] = {{0x20, 0x01}, {0x40, 0x10}, {0x60, 0xF0}, {0x80, 0x77},
                              {0x23, 0x01}, {0x43, 0x00}, {0x63, 0xF0}, {0x83, 0x77},
                              {0xA0, 0x98}, {0xC0, 0x30}, {0xB0, 0x31}};
  for (const auto& w : voice) FmWrite(w[0], w[1]);
}

// A note on the FM chip sounds from its write on and stops after its
// key-off and release.
TEST_F(SoundCardTest, AnFmNoteSoundsFromItsWrite) {
  pc::Delay(100);
  FmNote();
  pc::Delay(300);
  FmWrite(0xB0, 0x11);  // key off
  pc::Delay(400);
  std::vector<int16_t> played = Played();
  auto loudest = [&](double from_ms, double to_ms) {
    int most = 0;
    for (size_t i = static_cast<size_t>(from_ms * 44.1); i < static_cast<size_t>(to_ms * 44.1); ++i) {
      most = std::max(most, std::abs(static_cast<int>(played[2 * i])));
    }
    return most;
  };
  EXPECT_EQ(loudest(0, 99.9), 0);
  EXPECT_GT(loudest(101, 390), 2000);
  EXPECT_LT(loudest(700, 799), 50);
}

// The mixer chip's volumes on the card's output: the DSP (a direct sample
// of 16384) and an FM note, each at its own volume, both at the master's.
// Each sample is what the levels' decibels make of the two, within the 3
// units that rounding the three gains toward zero may take away.
TEST_F(SoundCardTest, TheMixerSetsTheVolumesOfTheDspAndTheFmChip) {
  auto run = [this](const std::vector<std::pair<uint8_t, uint8_t>>& writes, bool dsp) {
    pc::PowerOff();
    SetUp();
    for (const auto& [index, value] : writes) {
      pc::OutPortB(pc::kMixerIndex, index);
      pc::OutPortB(pc::kMixerData, value);
    }
    EXPECT_TRUE(ResetDsp());
    if (dsp) Dsp({pc::dsp::kSpeakerOn, pc::dsp::kDirect8, 0xC0});
    FmNote();
    pc::Delay(100);
    return Played();
  };
  const std::vector<int16_t> fm = run({}, false);
  constexpr int kDsp = 64 * 256;
  const struct {
    const char* what;
    std::vector<std::pair<uint8_t, uint8_t>> writes;
    double voice[2];  // decibels, left and right, with the master's
    double fm[2];
  } cases[] = {
      {"at power-on all at 0 dB", {}, {0, 0}, {0, 0}},
      {"voice left at level 28", {{0x32, 28 << 3}}, {-6, 0}, {0, 0}},
      {"FM right at level 21", {{0x35, 21 << 3}}, {0, 0}, {0, -20}},
      {"master at 26 and voice at 29", {{0x30, 26 << 3}, {0x31, 26 << 3}, {0x32, 29 << 3}, {0x33, 29 << 3}}, {-14, -14}, {-10, -10}},
      {"the lowest voice level", {{0x32, 0}, {0x33, 0}}, {-62, -62}, {0, 0}},
      {"the bits below the level do nothing", {{0x34, 30 << 3 | 7}}, {0, 0}, {-2, 0}},
      {"22h: master left 11, right 7", {{0x22, 0xB7}}, {-16, -32}, {-16, -32}},
      {"26h: FM left 15, right 0", {{0x26, 0xF0}}, {0, 0}, {0, -60}},
      {"04h: voice left 14, right 15", {{0x04, 0xEF}}, {-4, 0}, {0, 0}},
      {"a reset after changes", {{0x30, 0}, {0x34, 0x40}, {0x33, 0x08}, {0x00, 0}}, {0, 0}, {0, 0}},
  };
  for (const auto& c : cases) {
    const std::vector<int16_t> played = run(c.writes, true);
    ASSERT_EQ(played.size(), fm.size()) << c.what;
    size_t wrong = 0;
    for (size_t i = 0; i < played.size(); ++i) {
      const size_t side = i % 2;
      const double expected = kDsp * std::pow(10, c.voice[side] / 20) + fm[i] * std::pow(10, c.fm[side] / 20);
      if (std::abs(played[i] - expected) > 3) ++wrong;
    }
    EXPECT_EQ(wrong, 0u) << c.what;
  }
  SetUp();
  auto read = [](uint8_t index) {
    pc::OutPortB(pc::kMixerIndex, index);
    return pc::InPortB(pc::kMixerData);
  };
  EXPECT_EQ(read(0x30), 0xF8) << "0 dB at power-on";
  pc::OutPortB(pc::kMixerIndex, 0x22);
  pc::OutPortB(pc::kMixerData, 0x5A);
  EXPECT_EQ(read(0x30), 0x58) << "level 5 of 16 is 11 of 32";
  EXPECT_EQ(read(0x31), 0xA8);
  pc::OutPortB(pc::kMixerIndex, 0x31);
  pc::OutPortB(pc::kMixerData, 0x40);
  EXPECT_EQ(read(0x22), 0x54) << "the Pro's register reads the new levels' top bits";
}

TEST_F(SoundCardTest, TheSystemTimerTicksAtTheRateAProgramSets) {
  pc::SetIntVec(pc::kTimerInterrupt, TimerTick);
  pc::Delay(1000);
  EXPECT_EQ(ticks_seen, 18) << "18.2 Hz from power-on";
  ticks_seen = 0;
  constexpr uint32_t kDivisor = pc::kTimerHz / 700;
  pc::OutPortB(pc::kTimerCommand, pc::kChannel0RateGenerator);
  pc::OutPortB(pc::kTimerChannel0, kDivisor & 0xFF);
  pc::OutPortB(pc::kTimerChannel0, kDivisor >> 8);
  pc::Delay(1000);
  EXPECT_NEAR(ticks_seen, 700, 1);
}

}  // namespace
