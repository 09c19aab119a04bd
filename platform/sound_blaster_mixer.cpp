/*
 * Keeps the register bytes and, beside them, a gain for each side of the three volume controls,
 * worked out when a level is set so that mixing a frame needs no decibel arithmetic. The Pro
 * registers have no storage of their own: writes to them become fine levels, and reads rebuild
 * their byte from those. Level changes therefore all go through SetLevel, which keeps register,
 * gain and the unity flag in step.
 */
#include "platform/sound_blaster_mixer.h"

#include <cmath>

namespace pc::devices {
namespace {

constexpr uint8_t kReset = 0x00;
constexpr uint8_t kProVoice = 0x04;
constexpr uint8_t kProMaster = 0x22;
constexpr uint8_t kProFm = 0x26;
constexpr uint8_t kMasterLeft = 0x30;
constexpr uint8_t kIrqSelect = 0x80;
constexpr uint8_t kDmaSelect = 0x81;
constexpr uint8_t kIrq5 = 0x02;
constexpr uint8_t kDma1And5 = 0x22;
constexpr uint8_t kLevelBits = 0xF8;  // bits 7-3
constexpr int kLevelShift = 3;
constexpr int kTopLevel = 31;
constexpr double kDecibelsAStep = 2;
constexpr uint8_t kPowerOnLevel = kLevelBits;  // 0 dB

// The gain of each level out of 1 << 16, 0 dB exactly 65536.
int32_t Gain(uint8_t value) {
  // Level 0 is -62 dB, a gain of 52, so the lowest setting is still not silence.
  const int level = value >> kLevelShift;
  const double decibels = (level - kTopLevel) * kDecibelsAStep;
  return static_cast<int32_t>(std::lround(65536.0 * std::pow(10.0, decibels / 20)));
}

// The fine register (30h-35h) of a control's side.
uint8_t FineRegister(size_t control, size_t side) { return static_cast<uint8_t>(kMasterLeft + 2 * control + side); }

// A Sound Blaster Pro register's control (master, voice, FM), or 3.
size_t ProControl(uint8_t index) {
  switch (index) {
    case kProMaster:
      return 0;
    case kProVoice:
      return 1;
    case kProFm:
      return 2;
    // 3 equals kControls, so the callers' range test fails for other registers.
    default:
      return 3;
  }
}

}  // namespace

void SoundBlasterMixer::Reset() {
  // Clearing has to come first, or it would wipe the level bytes while their gains stayed at 0 dB.
  registers_.fill(0);
  for (size_t control = 0; control < kControls; ++control) {
    for (size_t side = 0; side < 2; ++side) SetLevel(control, side, kPowerOnLevel);
  }
}

void SoundBlasterMixer::SetLevel(size_t control, size_t side, uint8_t value) {
  const auto masked = static_cast<uint8_t>(value & kLevelBits);
  registers_[FineRegister(control, side)] = masked;
  gains_[control][side] = Gain(masked);
  // One control at 0 dB says nothing of the others, so all six gains are checked again.
  unity_ = true;
  for (const auto& gains : gains_) {
    for (int32_t gain : gains) unity_ = unity_ && gain == int32_t{1} << kUnityShift;
  }
}

void SoundBlasterMixer::Write(uint8_t index, uint8_t value) {
  if (index == kReset) {
    Reset();
    return;
  }
  if (index == kIrqSelect || index == kDmaSelect) return;
  if (const size_t control = ProControl(index); control < kControls) {
    // Level n of 16 is fine level 2n + 1: the same decibels.
    SetLevel(control, 0, static_cast<uint8_t>((value & 0xF0) | 1 << kLevelShift));
    // A5h stores A8h on the left (level 21, -20 dB) and 58h on the right (level 11, -40 dB).
    SetLevel(control, 1, static_cast<uint8_t>((value & 0x0F) << 4 | 1 << kLevelShift));
    return;
  }
  if (index >= kMasterLeft && index < FineRegister(kControls, 0)) {
    // 33h gives 3: control 1, side 1, the right voice volume.
    const size_t fine = index - kMasterLeft;
    SetLevel(fine / 2, fine % 2, value);
    return;
  }
  registers_[index] = value;
}

uint8_t SoundBlasterMixer::Read(uint8_t index) const {
  if (index == kIrqSelect) return kIrq5;
  if (index == kDmaSelect) return kDma1And5;
  if (const size_t control = ProControl(index); control < kControls) {
    const uint8_t left = registers_[FineRegister(control, 0)];
    const uint8_t right = registers_[FineRegister(control, 1)];
    // Bit 3 of a fine level is lost here: levels 20 and 21 both read as 10.
    return static_cast<uint8_t>((left & 0xF0) | right >> 4);
  }
  return registers_[index];
}

}  // namespace pc::devices
