/*
 * Translates SDL key events into the key numbers the machine's keyboard takes. PassKey looks up
 * the event's scancode with PcKey, which searches the constant table kPositions, and hands the
 * result to the host as a press or a release. A scancode names a place on the keyboard and not the
 * letter printed there, so the user's layout plays no part. Key number 0 means no match and never
 * reaches the host.
 */
#include "platform/display/window_keys.h"

#include "platform/scan_codes.h"

namespace pc::display {
namespace {

using devices::Extended;
using devices::KeyId;

struct Position {
  SDL_Scancode position;
  KeyId key;
};

// PcKey takes the first match, so a second entry for one position would have no effect. Two
// positions may share a key, as BACKSLASH and NONUSHASH do. The keypad gives plain codes and the
// grey keys the same codes through Extended, which keeps KP_7 apart from HOME. F2 to F9 are
// counted from kF1 (F5 is kF1 + 4), so those codes must stay consecutive. Positions left out, such
// as PRINTSCREEN and PAUSE, give 0.
constexpr Position kPositions[] = {
    {SDL_SCANCODE_ESCAPE, scan::kEscape},
    {SDL_SCANCODE_1, 0x02}, {SDL_SCANCODE_2, 0x03}, {SDL_SCANCODE_3, 0x04}, {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06}, {SDL_SCANCODE_6, 0x07}, {SDL_SCANCODE_7, 0x08}, {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A}, {SDL_SCANCODE_0, scan::k0},
    {SDL_SCANCODE_MINUS, scan::kMinus}, {SDL_SCANCODE_EQUALS, scan::kEquals},
    {SDL_SCANCODE_BACKSPACE, scan::kBackspace}, {SDL_SCANCODE_TAB, scan::kTab},
    {SDL_SCANCODE_Q, scan::kQ}, {SDL_SCANCODE_W, scan::kW}, {SDL_SCANCODE_E, scan::kE},
    {SDL_SCANCODE_R, scan::kR}, {SDL_SCANCODE_T, scan::kT}, {SDL_SCANCODE_Y, scan::kY},
    {SDL_SCANCODE_U, scan::kU}, {SDL_SCANCODE_I, scan::kI}, {SDL_SCANCODE_O, scan::kO},
    {SDL_SCANCODE_P, scan::kP}, {SDL_SCANCODE_LEFTBRACKET, scan::kLeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, scan::kRightBracket}, {SDL_SCANCODE_RETURN, scan::kEnter},
    {SDL_SCANCODE_LCTRL, scan::kCtrl},
    {SDL_SCANCODE_A, scan::kA}, {SDL_SCANCODE_S, scan::kS}, {SDL_SCANCODE_D, scan::kD},
    {SDL_SCANCODE_F, scan::kF}, {SDL_SCANCODE_G, scan::kG}, {SDL_SCANCODE_H, scan::kH},
    {SDL_SCANCODE_J, scan::kJ}, {SDL_SCANCODE_K, scan::kK}, {SDL_SCANCODE_L, scan::kL},
    {SDL_SCANCODE_SEMICOLON, scan::kSemicolon}, {SDL_SCANCODE_APOSTROPHE, scan::kApostrophe},
    {SDL_SCANCODE_GRAVE, scan::kBackquote}, {SDL_SCANCODE_LSHIFT, scan::kLeftShift},
    {SDL_SCANCODE_BACKSLASH, scan::kBackslash}, {SDL_SCANCODE_NONUSHASH, scan::kBackslash},
    {SDL_SCANCODE_Z, scan::kZ}, {SDL_SCANCODE_X, scan::kX}, {SDL_SCANCODE_C, scan::kC},
    {SDL_SCANCODE_V, scan::kV}, {SDL_SCANCODE_B, scan::kB}, {SDL_SCANCODE_N, scan::kN},
    {SDL_SCANCODE_M, scan::kM}, {SDL_SCANCODE_COMMA, scan::kComma},
    {SDL_SCANCODE_PERIOD, scan::kPeriod}, {SDL_SCANCODE_SLASH, scan::kSlash},
    {SDL_SCANCODE_RSHIFT, scan::kRightShift}, {SDL_SCANCODE_KP_MULTIPLY, scan::kKeypadStar},
    {SDL_SCANCODE_LALT, scan::kAlt}, {SDL_SCANCODE_SPACE, scan::kSpace},
    {SDL_SCANCODE_CAPSLOCK, scan::kCapsLock},
    {SDL_SCANCODE_F1, scan::kF1}, {SDL_SCANCODE_F2, scan::kF1 + 1}, {SDL_SCANCODE_F3, scan::kF1 + 2},
    {SDL_SCANCODE_F4, scan::kF1 + 3}, {SDL_SCANCODE_F5, scan::kF1 + 4}, {SDL_SCANCODE_F6, scan::kF1 + 5},
    {SDL_SCANCODE_F7, scan::kF1 + 6}, {SDL_SCANCODE_F8, scan::kF1 + 7}, {SDL_SCANCODE_F9, scan::kF1 + 8},
    {SDL_SCANCODE_F10, scan::kF10}, {SDL_SCANCODE_F11, scan::kF11}, {SDL_SCANCODE_F12, scan::kF12},
    {SDL_SCANCODE_NUMLOCKCLEAR, scan::kNumLock}, {SDL_SCANCODE_SCROLLLOCK, scan::kScrollLock},
    {SDL_SCANCODE_KP_7, scan::kHome}, {SDL_SCANCODE_KP_8, scan::kUp}, {SDL_SCANCODE_KP_9, scan::kPageUp},
    {SDL_SCANCODE_KP_MINUS, scan::kKeypadMinus},
    {SDL_SCANCODE_KP_4, scan::kLeft}, {SDL_SCANCODE_KP_5, scan::kKeypad5}, {SDL_SCANCODE_KP_6, scan::kRight},
    {SDL_SCANCODE_KP_PLUS, scan::kKeypadPlus},
    {SDL_SCANCODE_KP_1, scan::kEnd}, {SDL_SCANCODE_KP_2, scan::kDown}, {SDL_SCANCODE_KP_3, scan::kPageDown},
    {SDL_SCANCODE_KP_0, scan::kInsert}, {SDL_SCANCODE_KP_PERIOD, scan::kDelete},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    // The grey keys: E0h first.
    {SDL_SCANCODE_KP_ENTER, Extended(scan::kEnter)}, {SDL_SCANCODE_RCTRL, Extended(scan::kCtrl)},
    {SDL_SCANCODE_KP_DIVIDE, Extended(scan::kSlash)}, {SDL_SCANCODE_RALT, Extended(scan::kAlt)},
    {SDL_SCANCODE_HOME, Extended(scan::kHome)}, {SDL_SCANCODE_UP, Extended(scan::kUp)},
    {SDL_SCANCODE_PAGEUP, Extended(scan::kPageUp)}, {SDL_SCANCODE_LEFT, Extended(scan::kLeft)},
    {SDL_SCANCODE_RIGHT, Extended(scan::kRight)}, {SDL_SCANCODE_END, Extended(scan::kEnd)},
    {SDL_SCANCODE_DOWN, Extended(scan::kDown)}, {SDL_SCANCODE_PAGEDOWN, Extended(scan::kPageDown)},
    {SDL_SCANCODE_INSERT, Extended(scan::kInsert)}, {SDL_SCANCODE_DELETE, Extended(scan::kDelete)},
    {SDL_SCANCODE_LGUI, Extended(scan::kLeftWindows)}, {SDL_SCANCODE_RGUI, Extended(scan::kRightWindows)},
    {SDL_SCANCODE_APPLICATION, Extended(scan::kMenu)},
};

}  // namespace

devices::KeyId PcKey(SDL_Scancode position) {
  for (const Position& entry : kPositions) {
    if (entry.position == position) return entry.key;
  }
  return 0;
}

bool PassKey(const SDL_KeyboardEvent& event, Host& host) {
  KeyId key = PcKey(event.keysym.scancode);
  // The table is constant, so a position refused when pressed is refused when released too, and
  // the host never gets one half of a pair for lack of an entry.
  if (key == 0) return false;
  // Whatever isn't SDL_KEYDOWN counts as a release, so the caller must pass key events only.
  if (event.type == SDL_KEYDOWN) {
    host.KeyDown(key);
  } else {
    host.KeyUp(key);
  }
  return true;
}

}  // namespace pc::display
