// The BIOS's keyboard interrupt: reads each scan code from port 60h, keeps
// the shift flags and types what the key gives into the key buffer, as a
// PC's BIOS and the DOS runtime's ReadKey present it: a character for the
// typing keys (US layout), Ctrl with a letter as its control character
// 1..26, and 0 followed by a code for the keys that type nothing (arrows,
// PgUp, PgDn, Home, End, Ins, Del, F1..F12, Alt with a key).
#pragma once

#include <cstdint>

#include "platform/keyboard.h"

namespace pc::devices {

class BiosKeyboard {
 public:
  explicit BiosKeyboard(Keyboard& buffer) : buffer_(buffer) {}

  // One scan code, as the interrupt handler read it.
  void Code(uint8_t code);
  uint8_t ShiftFlags() const { return flags_; }
  // Caps Lock and Num Lock as the host's keyboard has them.
  void SetLocks(bool caps, bool num);

 private:
  bool Modifier(uint8_t make, bool extended, bool up);
  void TypeKey(uint8_t make, bool extended, bool repeat);
  void TypeKeypad(uint8_t make, bool extended, bool repeat);
  void TypeExtended(char code);
  void SetFlag(uint8_t flag, bool on);
  void Toggle(uint8_t flag, bool& held, bool up);
  bool Held(uint8_t flags) const { return (flags_ & flags) != 0; }

  Keyboard& buffer_;
  uint8_t flags_ = 0;
  bool prefix_ = false;  // E0h came before this code
  bool left_ctrl_ = false, right_ctrl_ = false;
  bool left_alt_ = false, right_alt_ = false;
  // A lock key held down toggles once, not again at each repeated make.
  bool caps_held_ = false, num_held_ = false, scroll_held_ = false, insert_held_ = false;
};

// The handler of interrupt 9 that the machine starts with.
void BiosKeyboardInterrupt();

}  // namespace pc::devices
