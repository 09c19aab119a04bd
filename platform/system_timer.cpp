#include "platform/system_timer.h"

#include "platform/machine.h"

namespace pc::devices {

void SystemTimer::Command(uint8_t value) {
  if ((value & 0x30) == 0) return;  // a latch: the count isn't read here
  high_next_ = false;
}

void SystemTimer::Out(uint16_t port, uint8_t value) {
  if (port != kTimerChannel0) return;
  if (!high_next_) {
    low_ = value;
    high_next_ = true;
    return;
  }
  high_next_ = false;
  machine_.SyncSound();  // the ticks so far came at the old rate
  const uint32_t count = static_cast<uint32_t>(low_) | static_cast<uint32_t>(value) << 8;
  divisor_ = count == 0 ? kFullCount : count;
  ++changes_;
}

uint8_t SystemTimer::In(uint16_t /*port*/) { return PortBus::kOpenBus; }

}  // namespace pc::devices
