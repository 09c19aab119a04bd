// The PC speaker: channel 2 of the programmable interval timer drives it,
// gated by port 61h. A program sets the timer to its square-wave mode
// (command B6h at port 43h), writes the divisor to port 42h, low byte then
// high byte, and sets bits 0 and 1 of port 61h: the speaker plays
// 1193182 / divisor Hz until either bit is cleared.
#pragma once

#include <cstdint>

#include "platform/ports.h"

namespace pc {

constexpr uint16_t kTimerChannel2 = 0x42;
constexpr uint16_t kTimerCommand = 0x43;
constexpr uint16_t kSystemControl = 0x61;   // port B of the PC's system control
constexpr uint8_t kSpeakerGate = 0x01;      // bit 0: timer 2 counts
constexpr uint8_t kSpeakerData = 0x02;      // bit 1: its output reaches the speaker
constexpr uint8_t kChannel2SquareWave = 0xB6;  // channel 2, low then high byte, mode 3
constexpr uint32_t kTimerHz = 1193182;      // the timer's input clock

class Machine;

namespace devices {

class Speaker final : public PortDevice {
 public:
  explicit Speaker(Machine& machine) : machine_(machine) {}

  // What the speaker plays now: a square wave of this frequency, or 0 for
  // silence.
  double Frequency() const;

  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  // How the channel's count is read and written (bits 5-4 of a command).
  enum class Access : uint8_t { latch = 0, low = 1, high = 2, low_then_high = 3 };

  void Command(uint8_t value);
  void WriteCount(uint8_t value);
  uint8_t ReadCount();
  uint16_t CountNow() const;
  bool OutputHigh() const;
  void Changed();

  Machine& machine_;
  Access access_ = Access::low_then_high;
  uint8_t mode_ = 3;
  uint32_t reload_ = 0;       // 1..65536 once written
  bool counting_ = false;     // a whole count was written since the command
  bool high_byte_next_ = false;  // the low/high flip-flop, writing
  bool read_high_next_ = false;  // and reading
  uint16_t latched_ = 0;
  bool latch_held_ = false;
  uint64_t loaded_at_ = 0;    // machine time of the last count written
  uint8_t port_b_ = 0;
  bool refresh_ = false;      // bit 4 of port 61h toggles as memory refresh runs
};

}  // namespace devices
}  // namespace pc
