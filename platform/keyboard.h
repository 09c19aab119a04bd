// The PC's keyboard as DOS programs see it: the controller's data port,
// the keyboard interrupt that a program may hook, the BIOS shift flags, and
// the key buffer behind console::KeyPressed and console::ReadKey.
//
// Every press and release puts one set-1 scan code (platform/scan_codes.h)
// at port 60h and raises interrupt 9 once for it; an extended key puts E0h
// there first, with an interrupt of its own. The handler the machine starts
// with is the BIOS's: it types the keys into the key buffer and keeps the
// shift flags. A program that hooks the interrupt (platform/interrupts.h)
// reads port 60h itself, and calls the handler it replaced when the console
// should still see the keys.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

#include "platform/interrupts.h"

namespace pc {

constexpr uint16_t kKeyboardData = 0x60;      // the last scan code (read)
constexpr uint8_t kKeyboardInterrupt = 0x09;  // raised once for each code

// Interrupt 16h function 02h: the BIOS shift flags.
constexpr uint8_t kShiftRight = 0x01;
constexpr uint8_t kShiftLeft = 0x02;
constexpr uint8_t kShiftCtrl = 0x04;   // either Ctrl
constexpr uint8_t kShiftAlt = 0x08;    // either Alt
constexpr uint8_t kScrollLockOn = 0x10;
constexpr uint8_t kNumLockOn = 0x20;
constexpr uint8_t kCapsLockOn = 0x40;
constexpr uint8_t kInsertOn = 0x80;
uint8_t BiosShiftFlags();

class Machine;

namespace devices {

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // Every test is one tick of the input script, also while keys are waiting.
  bool KeyPressed();
  // Waits for a key. When none can come any more (the window was closed, or
  // the script ran out without a window), it answers Escape rather than
  // wait for ever.
  char ReadKey();
  // A look at the buffer that costs the script no tick.
  bool KeyWaiting() const;
  // A key arrives; beyond a full buffer it is dropped.
  void Push(char key);

 private:
  static constexpr size_t kBufferSize = 64;

  Machine& machine_;
  std::deque<char> keys_;
};

}  // namespace devices
}  // namespace pc
