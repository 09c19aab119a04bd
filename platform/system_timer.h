// Channel 0 of the programmable interval timer: the system clock. It
// raises interrupt 08h every divisor / 1193182 seconds, 65536 (18.2 Hz)
// from power-on; a program that wants a faster tick (music players did)
// sends command 36h to port 43h and the divisor to port 40h, low byte
// then high byte. Nothing answers interrupt 08h until a program sets a
// handler on it.
#pragma once

#include <cstdint>

#include "platform/ports.h"

namespace pc {

constexpr uint16_t kTimerChannel0 = 0x40;
constexpr uint8_t kChannel0RateGenerator = 0x36;  // channel 0, low then high byte, mode 3
constexpr uint8_t kTimerInterrupt = 0x08;

class Machine;

namespace devices {

class SystemTimer final : public PortDevice {
 public:
  static constexpr uint32_t kFullCount = 65536;

  explicit SystemTimer(Machine& machine) : machine_(machine) {}

  // A command for channel 0 from port 43h (the speaker's channel 2 owns the
  // port and hands these on).
  void Command(uint8_t value);
  // The tick's length in timer counts, and how many times it was set.
  uint32_t Divisor() const { return divisor_; }
  uint32_t Changes() const { return changes_; }

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  Machine& machine_;
  uint32_t divisor_ = kFullCount;
  uint32_t changes_ = 0;
  uint8_t low_ = 0;
  bool high_next_ = false;
};

}  // namespace devices
}  // namespace pc
