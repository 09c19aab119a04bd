/*
 * Translates the browser's name for a physical key into the key number that the emulated keyboard
 * controller takes. A constant table pairs the two, and one lookup scans it from the top.
 * Browser::Key looks up presses and releases alike, so both give the same number and a held key
 * can be let go. Nothing here changes at run time.
 */
#include "platform/display/browser_keys.h"

#include "platform/scan_codes.h"

namespace pc::display {
namespace {

using devices::Extended;
using devices::KeyId;

struct Position {
  // Views a string literal, which lives as long as the program, so the table owns and copies no
  // text.
  std::string_view code;
  // Must not be 0, which the lookup returns for a code it doesn't find.
  KeyId key;
};

// Keys that share a scan code are told apart by Extended: "Numpad7" gives kHome, "Home" gives
// Extended(kHome). Browser keeps its held keys in a set of these numbers, so if two rows had the
// same number, letting one key go would release the other too. F2 to F9 count on from kF1: "F4" is
// kF1 + 3.
constexpr Position kPositions[] = {
    {"Escape", scan::kEscape},
    {"Digit1", 0x02}, {"Digit2", 0x03}, {"Digit3", 0x04}, {"Digit4", 0x05}, {"Digit5", 0x06},
    {"Digit6", 0x07}, {"Digit7", 0x08}, {"Digit8", 0x09}, {"Digit9", 0x0A}, {"Digit0", scan::k0},
    {"Minus", scan::kMinus}, {"Equal", scan::kEquals}, {"Backspace", scan::kBackspace}, {"Tab", scan::kTab},
    {"KeyQ", scan::kQ}, {"KeyW", scan::kW}, {"KeyE", scan::kE}, {"KeyR", scan::kR}, {"KeyT", scan::kT},
    {"KeyY", scan::kY}, {"KeyU", scan::kU}, {"KeyI", scan::kI}, {"KeyO", scan::kO}, {"KeyP", scan::kP},
    {"BracketLeft", scan::kLeftBracket}, {"BracketRight", scan::kRightBracket}, {"Enter", scan::kEnter},
    {"ControlLeft", scan::kCtrl},
    {"KeyA", scan::kA}, {"KeyS", scan::kS}, {"KeyD", scan::kD}, {"KeyF", scan::kF}, {"KeyG", scan::kG},
    {"KeyH", scan::kH}, {"KeyJ", scan::kJ}, {"KeyK", scan::kK}, {"KeyL", scan::kL},
    {"Semicolon", scan::kSemicolon}, {"Quote", scan::kApostrophe}, {"Backquote", scan::kBackquote},
    {"ShiftLeft", scan::kLeftShift}, {"Backslash", scan::kBackslash},
    {"KeyZ", scan::kZ}, {"KeyX", scan::kX}, {"KeyC", scan::kC}, {"KeyV", scan::kV}, {"KeyB", scan::kB},
    {"KeyN", scan::kN}, {"KeyM", scan::kM}, {"Comma", scan::kComma}, {"Period", scan::kPeriod},
    {"Slash", scan::kSlash}, {"ShiftRight", scan::kRightShift}, {"NumpadMultiply", scan::kKeypadStar},
    {"AltLeft", scan::kAlt}, {"Space", scan::kSpace}, {"CapsLock", scan::kCapsLock},
    {"F1", scan::kF1}, {"F2", scan::kF1 + 1}, {"F3", scan::kF1 + 2}, {"F4", scan::kF1 + 3},
    {"F5", scan::kF1 + 4}, {"F6", scan::kF1 + 5}, {"F7", scan::kF1 + 6}, {"F8", scan::kF1 + 7},
    {"F9", scan::kF1 + 8}, {"F10", scan::kF10}, {"F11", scan::kF11}, {"F12", scan::kF12},
    {"NumLock", scan::kNumLock}, {"ScrollLock", scan::kScrollLock},
    {"Numpad7", scan::kHome}, {"Numpad8", scan::kUp}, {"Numpad9", scan::kPageUp},
    {"NumpadSubtract", scan::kKeypadMinus},
    {"Numpad4", scan::kLeft}, {"Numpad5", scan::kKeypad5}, {"Numpad6", scan::kRight},
    {"NumpadAdd", scan::kKeypadPlus},
    {"Numpad1", scan::kEnd}, {"Numpad2", scan::kDown}, {"Numpad3", scan::kPageDown},
    {"Numpad0", scan::kInsert}, {"NumpadDecimal", scan::kDelete},
    {"IntlBackslash", 0x56},
    // The grey keys: E0h first.
    {"NumpadEnter", Extended(scan::kEnter)}, {"ControlRight", Extended(scan::kCtrl)},
    {"NumpadDivide", Extended(scan::kSlash)}, {"AltRight", Extended(scan::kAlt)},
    {"Home", Extended(scan::kHome)}, {"ArrowUp", Extended(scan::kUp)},
    {"PageUp", Extended(scan::kPageUp)}, {"ArrowLeft", Extended(scan::kLeft)},
    {"ArrowRight", Extended(scan::kRight)}, {"End", Extended(scan::kEnd)},
    {"ArrowDown", Extended(scan::kDown)}, {"PageDown", Extended(scan::kPageDown)},
    {"Insert", Extended(scan::kInsert)}, {"Delete", Extended(scan::kDelete)},
    {"MetaLeft", Extended(scan::kLeftWindows)}, {"MetaRight", Extended(scan::kRightWindows)},
    {"ContextMenu", Extended(scan::kMenu)},
};

}  // namespace

devices::KeyId PcKeyOfCode(std::string_view code) {
  for (const Position& entry : kPositions) {
    // The match is exact and case-sensitive: "KeyA" is found, "keya" is not.
    if (entry.code == code) return entry.key;
  }
  // Browser::Key then reports the event as not handled, which leaves the key to the browser.
  return 0;
}

}  // namespace pc::display
