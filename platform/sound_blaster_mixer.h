// The Sound Blaster 16's mixer chip (CT1745), through the card's ports
// 224h (the register's number) and 225h (its value):
//
//   00h      any write puts every register back to its power-on value
//   30h/31h  master volume, left and right
//   32h/33h  voice volume (the DSP's output), left and right
//   34h/35h  FM volume (the FM chip's output), left and right
//            the level in bits 7-3: 0..31 = -62 dB..0 dB in 2 dB steps
//   04h      voice, 22h master, 26h FM: the Sound Blaster Pro's registers,
//            the left level in bits 7-4 and the right in bits 3-0, 0..15 =
//            -60 dB..0 dB in 4 dB steps; they set and read the registers
//            above (level n is the fine level 2n + 1)
//   80h/81h  the card's IRQ (5) and DMA channels (1 and 5), read only
//
// The card's output is the master volume of the sum of the voice and the
// FM chip, each at its own volume. This card powers on with all three at
// 0 dB (a real one comes up at -14 dB): what plays is what was written.
// Other registers keep what is written and change nothing.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace pc::devices {

class SoundBlasterMixer {
 public:
  SoundBlasterMixer() { Reset(); }

  void Write(uint8_t index, uint8_t value);
  uint8_t Read(uint8_t index) const;

  // One side (0 left, 1 right) of the card's output from the DSP's sample
  // and the FM chip's. At 0 dB the samples pass unchanged; lower levels
  // scale them, rounding toward zero.
  int32_t Out(size_t side, int32_t voice, int32_t fm) const {
    if (unity_) return voice + fm;
    return Scale(Scale(voice, gains_[kVoice][side]) + Scale(fm, gains_[kFm][side]), gains_[kMaster][side]);
  }

 private:
  static constexpr int kUnityShift = 16;
  enum Control : size_t { kMaster, kVoice, kFm, kControls };

  static int32_t Scale(int32_t sample, int32_t gain) {
    return static_cast<int32_t>(static_cast<int64_t>(sample) * gain / (int64_t{1} << kUnityShift));
  }
  void Reset();
  void SetLevel(size_t control, size_t side, uint8_t value);

  std::array<uint8_t, 256> registers_{};
  std::array<std::array<int32_t, 2>, kControls> gains_{};
  bool unity_ = true;  // every gain 0 dB
};

}  // namespace pc::devices
