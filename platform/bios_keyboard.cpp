/*
 * Turns raw keyboard scan codes into shift flags and typed characters. The interrupt handler reads
 * one byte from the port and hands it to Code, which splits off the prefix and the break bit and
 * offers the key to Modifier. What Modifier does not consume goes on to TypeKey if it is a press,
 * and from there into the key buffer. The prefix, the held keys and the flags carry over from call
 * to call, so codes must arrive singly and in order.
 */
#include "platform/bios_keyboard.h"

#include <utility>

#include "platform/console.h"
#include "platform/keyboard_layout.h"
#include "platform/machine.h"
#include "platform/scan_codes.h"

namespace pc {

uint8_t BiosShiftFlags() { return TheMachine().bios_keyboard.ShiftFlags(); }

namespace devices {
namespace {

constexpr char kControlLetterBase = 'a' - 1;  // Ctrl+A gives 1
constexpr uint8_t kAltDigitOffset = 0x76;       // Alt+1 gives 0 and 78h
constexpr char kCtrlEnter = 10;
constexpr char kCtrlBackspace = 127;
// Indexed by make code minus 47h, so 4Bh gives '4'. The '-' and '+' only keep the later digits in
// place: IsKeypad turns those two keys away.
constexpr char kKeypadDigits[] = "789-456+1230.";  // 47h..53h with Num Lock

bool IsKeypad(uint8_t make) {
  return make >= scan::kHome && make <= scan::kDelete && make != scan::kKeypadMinus && make != scan::kKeypadPlus;
}

char ControlCharacter(uint8_t make, const KeyCharacters& chars) {
  // Needs the plain character in lower case: 'c' is 99, less 96 gives 3.
  if (chars.letter) return static_cast<char>(chars.plain - kControlLetterBase);
  switch (make) {
    case scan::kLeftBracket: return 27;
    case scan::kBackslash: return 28;
    case scan::kRightBracket: return 29;
    case scan::kEnter: return kCtrlEnter;
    case scan::kBackspace: return kCtrlBackspace;
    case scan::kEscape: return console::kKeyEscape;
    default: return 0;
  }
}

}  // namespace

void BiosKeyboardInterrupt() { TheMachine().bios_keyboard.Code(InPortB(kKeyboardData)); }

void BiosKeyboard::Code(uint8_t code) {
  if (code == scan::kExtendedPrefix) {
    prefix_ = true;
    return;
  }
  // Reading the prefix also clears it, so it applies to one code only.
  bool extended = std::exchange(prefix_, false);
  uint8_t make = static_cast<uint8_t>(code & ~scan::kBreakBit);
  bool up = (code & scan::kBreakBit) != 0;
  if (Modifier(make, extended, up)) return;
  // Must be worked out before insert_held_ changes below; afterwards a first press would look like
  // a repeat and the insert flag would never flip.
  bool repeat = make == scan::kInsert && insert_held_;
  if (make == scan::kInsert) insert_held_ = !up;
  if (!up) TypeKey(make, extended, repeat);
}

void BiosKeyboard::SetLocks(bool caps, bool num) {
  SetFlag(kCapsLockOn, caps);
  SetFlag(kNumLockOn, num);
}

void BiosKeyboard::SetFlag(uint8_t flag, bool on) {
  flags_ = static_cast<uint8_t>(on ? flags_ | flag : flags_ & ~flag);
}

void BiosKeyboard::Toggle(uint8_t flag, bool& held, bool up) {
  // Auto-repeat sends further makes while the key is down; held is already true then, so the flag
  // flips only once per press.
  if (!up && !held) flags_ ^= flag;
  held = !up;
}

// Shift, Ctrl, Alt and the locks change the flags and type nothing.
bool BiosKeyboard::Modifier(uint8_t make, bool extended, bool up) {
  switch (make) {
    case scan::kLeftShift:
    case scan::kRightShift:
      // Behind E0h these are the extra shift codes that some grey keys
      // send around themselves: they are no shift key.
      if (!extended) SetFlag(make == scan::kLeftShift ? kShiftLeft : kShiftRight, !up);
      return true;
    case scan::kCtrl:
      (extended ? right_ctrl_ : left_ctrl_) = !up;
      // The flag stays set until both Ctrl keys are up, whichever is released first.
      SetFlag(kShiftCtrl, left_ctrl_ || right_ctrl_);
      return true;
    case scan::kAlt:
      (extended ? right_alt_ : left_alt_) = !up;
      SetFlag(kShiftAlt, left_alt_ || right_alt_);
      return true;
    case scan::kCapsLock:
      Toggle(kCapsLockOn, caps_held_, up);
      return true;
    case scan::kNumLock:
      Toggle(kNumLockOn, num_held_, up);
      return true;
    case scan::kScrollLock:
      Toggle(kScrollLockOn, scroll_held_, up);
      return true;
    default:
      return false;
  }
}

void BiosKeyboard::TypeExtended(char code) {
  buffer_.Push(console::kKeyExtended);
  buffer_.Push(code);
}

void BiosKeyboard::TypeKeypad(uint8_t make, bool extended, bool repeat) {
  // Shift inverts Num Lock, so digits come when exactly one of them is active. Prefixed codes,
  // from the grey keys, give no digits.
  bool digits = !extended && (Held(kNumLockOn) != Held(kShiftLeft | kShiftRight));
  if (digits) {
    buffer_.Push(kKeypadDigits[make - scan::kHome]);
    return;
  }
  if (make == scan::kKeypad5) return;  // no arrow under it
  // Reached only when the key acts as Insert; typing the digit 0 leaves the flag alone.
  if (make == scan::kInsert && !repeat) flags_ ^= kInsertOn;
  TypeExtended(static_cast<char>(make));
}

void BiosKeyboard::TypeKey(uint8_t make, bool extended, bool repeat) {
  if (make >= scan::kF1 && make <= scan::kF10) return TypeExtended(static_cast<char>(make));
  if (make == scan::kF11) return TypeExtended(console::kKeyF11);
  if (make == scan::kF12) return TypeExtended(console::kKeyF12);
  if (IsKeypad(make)) return TypeKeypad(make, extended, repeat);
  // Handled before the layout lookup because grey '/' shares its make code with the main slash
  // key, and with Shift it must still type '/'.
  if (extended) {
    if (make == scan::kEnter) buffer_.Push(console::kKeyEnter);
    if (make == scan::kSlash) buffer_.Push('/');
    return;  // the Windows and menu keys type nothing
  }
  KeyCharacters chars = TypedBy(make);
  if (chars.plain == 0) return;
  // Alt is tested before Ctrl and wins when both are held. The digit row moves to codes of its
  // own, 2 + 76h = 78h for Alt+1, while other keys give their make code.
  if (Held(kShiftAlt)) {
    bool digit_row = make >= scan::k1 && make <= scan::kEquals;
    return TypeExtended(static_cast<char>(digit_row ? make + kAltDigitOffset : make));
  }
  if (Held(kShiftCtrl)) {
    if (char control = ControlCharacter(make, chars)) buffer_.Push(control);
    return;
  }
  bool shifted = Held(kShiftLeft | kShiftRight);
  // Caps Lock inverts Shift for letters only: with both active a letter comes out small, and
  // digits ignore the lock.
  if (chars.letter && Held(kCapsLockOn)) shifted = !shifted;
  buffer_.Push(shifted ? chars.shifted : chars.plain);
}

}  // namespace devices
}  // namespace pc
