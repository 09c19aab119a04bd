// Tones as DOS games make them: timer channel 2 in its square-wave mode at
// 1193182 / hz, and both speaker bits of port 61h set.
#include "kit/sound.h"

#include <algorithm>

#include "platform/speaker.h"
#include "platform/vga.h"

namespace {

constexpr uint32_t kLargestDivisor = 65535;
constexpr uint8_t kSpeakerBits = pc::kSpeakerGate | pc::kSpeakerData;

}  // namespace

void VekToneOn(uint16_t hz) {
  if (hz == 0) return VekToneOff();
  uint32_t divisor = std::clamp<uint32_t>(pc::kTimerHz / hz, 1, kLargestDivisor);
  pc::OutPortB(pc::kTimerCommand, pc::kChannel2SquareWave);
  pc::OutPortB(pc::kTimerChannel2, static_cast<uint8_t>(divisor & 0xFF));
  pc::OutPortB(pc::kTimerChannel2, static_cast<uint8_t>(divisor >> 8));
  pc::OutPortB(pc::kSystemControl, static_cast<uint8_t>(pc::InPortB(pc::kSystemControl) | kSpeakerBits));
}

void VekToneOff() {
  pc::OutPortB(pc::kSystemControl, static_cast<uint8_t>(pc::InPortB(pc::kSystemControl) & ~kSpeakerBits));
}
