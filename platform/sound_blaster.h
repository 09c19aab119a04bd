// A Sound Blaster 16's digital sound processor (DSP 4.05) at ports
// 220h-22Fh, on IRQ 5 (interrupt 0Dh), 8-bit DMA channel 1 and 16-bit
// channel 5, as DOS programs drive it:
//
//   226h  reset: write 1, then 0; 22Ah then reads AAh
//   22Ah  read data (version, speaker status, test answers)
//   22Ch  write a command or its data (reads bit 7 clear: ready)
//   22Eh  bit 7 set while there is data to read; reading it acknowledges
//         the 8-bit interrupt
//   22Fh  reading it acknowledges the 16-bit interrupt
//   224h/225h  the mixer chip's index and data (platform/sound_blaster_mixer.h)
//
// Commands: D1h/D3h speaker on/off, D8h its status, 40h time constant,
// 41h sample rate (high byte first), 48h block size, 14h single-cycle and
// 1Ch auto-initialised 8-bit unsigned mono playback, B0h-BFh (16-bit) and
// C0h-CFh (8-bit) playback with a mode byte (bit 4 signed, bit 5 stereo)
// and a length, D0h/D4h and D5h/D6h pause and continue, DAh/D9h leave
// auto-initialised playback after the block, E1h version, E0h inverts a
// byte, F2h/F3h raise the 8-bit/16-bit interrupt, 10h a direct sample.
//
// Playback takes sample after sample from its DMA channel at the sample
// rate. Each block's end raises the interrupt, and a new one is raised only
// after the program acknowledged the last. Sound is heard while the
// speaker is on (a reset turns it off).
#pragma once

#include <cstdint>
#include <array>
#include <cstddef>

#include "platform/ports.h"
#include "platform/sound_blaster_mixer.h"

namespace pc {

constexpr uint16_t kSoundBlasterBase = 0x220;
constexpr uint16_t kDspReset = 0x226;
constexpr uint16_t kDspReadData = 0x22A;
constexpr uint16_t kDspWrite = 0x22C;
constexpr uint16_t kDspReadStatus = 0x22E;
constexpr uint16_t kDspAck16 = 0x22F;
constexpr uint16_t kMixerIndex = 0x224;
constexpr uint16_t kMixerData = 0x225;
constexpr uint16_t kSoundBlasterLast = 0x22F;
constexpr uint8_t kSoundBlasterInterrupt = 0x0D;  // IRQ 5
constexpr int kSoundBlasterDma8 = 1;
constexpr int kSoundBlasterDma16 = 5;
constexpr uint8_t kDspReady = 0xAA;   // read after a reset
constexpr uint8_t kDspVersionMajor = 4;
constexpr uint8_t kDspVersionMinor = 5;

namespace dsp {
constexpr uint8_t kDirect8 = 0x10;
constexpr uint8_t kSingle8 = 0x14;
constexpr uint8_t kAuto8 = 0x1C;
constexpr uint8_t kTimeConstant = 0x40;
constexpr uint8_t kOutputRate = 0x41;
constexpr uint8_t kInputRate = 0x42;
constexpr uint8_t kBlockSize = 0x48;
constexpr uint8_t kHighSpeedAuto8 = 0x90;
constexpr uint8_t kHighSpeedSingle8 = 0x91;
constexpr uint8_t kPlay16 = 0xB0;     // | kAutoInit | kFifo
constexpr uint8_t kPlay8 = 0xC0;
constexpr uint8_t kAutoInit = 0x04;
constexpr uint8_t kFifo = 0x02;
constexpr uint8_t kModeSigned = 0x10;
constexpr uint8_t kModeStereo = 0x20;
constexpr uint8_t kPause8 = 0xD0;
constexpr uint8_t kSpeakerOn = 0xD1;
constexpr uint8_t kSpeakerOff = 0xD3;
constexpr uint8_t kContinue8 = 0xD4;
constexpr uint8_t kPause16 = 0xD5;
constexpr uint8_t kContinue16 = 0xD6;
constexpr uint8_t kSpeakerStatus = 0xD8;
constexpr uint8_t kExitAuto16 = 0xD9;
constexpr uint8_t kExitAuto8 = 0xDA;
constexpr uint8_t kInvert = 0xE0;
constexpr uint8_t kVersion = 0xE1;
constexpr uint8_t kIrq8 = 0xF2;
constexpr uint8_t kIrq16 = 0xF3;
}  // namespace dsp

class Machine;

namespace devices {

class SoundBlaster final : public PortDevice {
 public:
  static constexpr int kOutputRate = 44100;  // the machine's sound

  explicit SoundBlaster(Machine& machine) : machine_(machine) {}

  // The card's sound for the machine's next output frame (at kOutputRate):
  // the samples of its playback, resampled linearly from its rate.
  void Frame(int32_t& left, int32_t& right);
  // True once when a block ended in the last frame and the program has
  // acknowledged the interrupt before: the machine raises it.
  bool TakeInterrupt();
  bool InterruptDue() const { return due_; }
  bool Playing() const { return transfer_.active && !transfer_.paused; }
  // The mixer chip, which sets the volumes of the card's output.
  const SoundBlasterMixer& Mixer() const { return mixer_; }

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  struct Transfer {
    bool active = false;
    bool paused = false;
    bool words = false;      // 16-bit samples on channel 5
    bool stereo = false;
    bool is_signed = false;
    bool auto_init = false;
    bool leave_after_block = false;
    uint32_t block = 0;      // samples a block (a stereo frame is two)
    uint32_t left = 0;       // samples left in this block
    uint64_t frames = 0;     // output frames since the rate was set
    uint64_t base = 0;       // samples fetched when the rate was set
    uint64_t fetched = 0;    // sample frames taken from the DMA channel
    int32_t last[2][2] = {}; // the last two frames fetched, the newest at [1]
  };

  void Reset();
  void Write(uint8_t value);
  void Run(uint8_t command, const uint8_t* args);
  void Answer(uint8_t value);
  void Start(bool words, bool auto_init, uint8_t mode, uint32_t samples);
  void SetRate(uint32_t hz);
  void Fetch();
  int32_t TakeSample(bool words, bool is_signed);
  void BlockEnded();
  static int ArgumentCount(uint8_t command);

  Machine& machine_;
  bool resetting_ = false;
  static constexpr size_t kAnswers = 16;
  std::array<uint8_t, kAnswers> output_{};  // bytes for 22Ah, oldest at output_first_
  size_t output_first_ = 0;
  size_t output_count_ = 0;
  std::array<uint8_t, 3> args_{};
  int args_count_ = 0;
  uint8_t command_ = 0;
  int wanted_ = -1;              // argument bytes in all; -1: waiting for a command
  bool speaker_ = false;
  uint32_t rate_ = 22050;
  uint32_t block_size_ = 0x800;  // 48h, in samples
  int32_t direct_ = 0;           // the last 10h sample
  Transfer transfer_;
  bool due_ = false;             // a block ended: the interrupt is to be raised
  bool due16_ = false;
  bool asserted8_ = false;       // raised, not yet acknowledged
  bool asserted16_ = false;
  uint8_t mixer_index_ = 0;
  SoundBlasterMixer mixer_;
};

}  // namespace devices
}  // namespace pc
