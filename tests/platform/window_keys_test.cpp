// The window's keys by position: each SDL scancode becomes the PC key at
// the same place on a US keyboard.
#include "platform/display/window_keys.h"

#include <gtest/gtest.h>

#include "platform/scan_codes.h"

namespace {

namespace scan = pc::scan;
using pc::devices::Extended;
using pc::display::PcKey;

// Runs a table of SDL positions through PcKey and compares each result with the expected key; no
// machine is powered on and no window is opened. The rows concentrate on places where two keys
// share a scan code, such as the left and right Ctrl, or the keypad and the grey arrows, and on
// positions that have no PC key.
TEST(WindowKeysTest, EachPositionIsThePcKeyInTheSamePlace) {
  const struct {
    SDL_Scancode position;
    // Extended marks the second key with the same code: keypad 8 expects plain kUp, the grey up
    // arrow Extended(kUp), so mixing the two up fails. 0 means no key.
    pc::devices::KeyId key;
  } cases[] = {
      {SDL_SCANCODE_ESCAPE, scan::kEscape},       {SDL_SCANCODE_1, 0x02},
      {SDL_SCANCODE_0, scan::k0},                 {SDL_SCANCODE_Q, scan::kQ},
      {SDL_SCANCODE_A, scan::kA},                 {SDL_SCANCODE_Z, scan::kZ},
      {SDL_SCANCODE_M, scan::kM},                 {SDL_SCANCODE_GRAVE, scan::kBackquote},
      {SDL_SCANCODE_BACKSLASH, scan::kBackslash}, {SDL_SCANCODE_SLASH, scan::kSlash},
      {SDL_SCANCODE_RETURN, scan::kEnter},        {SDL_SCANCODE_SPACE, scan::kSpace},
      {SDL_SCANCODE_LSHIFT, scan::kLeftShift},    {SDL_SCANCODE_RSHIFT, scan::kRightShift},
      {SDL_SCANCODE_LCTRL, scan::kCtrl},          {SDL_SCANCODE_RCTRL, Extended(scan::kCtrl)},
      {SDL_SCANCODE_LALT, scan::kAlt},            {SDL_SCANCODE_RALT, Extended(scan::kAlt)},
      {SDL_SCANCODE_F1, scan::kF1},               {SDL_SCANCODE_F10, scan::kF10},
      {SDL_SCANCODE_F11, scan::kF11},             {SDL_SCANCODE_F12, scan::kF12},
      {SDL_SCANCODE_UP, Extended(scan::kUp)},     {SDL_SCANCODE_DOWN, Extended(scan::kDown)},
      {SDL_SCANCODE_LEFT, Extended(scan::kLeft)}, {SDL_SCANCODE_RIGHT, Extended(scan::kRight)},
      {SDL_SCANCODE_HOME, Extended(scan::kHome)}, {SDL_SCANCODE_PAGEDOWN, Extended(scan::kPageDown)},
      {SDL_SCANCODE_INSERT, Extended(scan::kInsert)}, {SDL_SCANCODE_DELETE, Extended(scan::kDelete)},
      {SDL_SCANCODE_KP_8, scan::kUp},             {SDL_SCANCODE_KP_0, scan::kInsert},
      {SDL_SCANCODE_KP_PERIOD, scan::kDelete},    {SDL_SCANCODE_KP_5, scan::kKeypad5},
      {SDL_SCANCODE_KP_ENTER, Extended(scan::kEnter)}, {SDL_SCANCODE_KP_DIVIDE, Extended(scan::kSlash)},
      {SDL_SCANCODE_KP_MULTIPLY, scan::kKeypadStar}, {SDL_SCANCODE_NUMLOCKCLEAR, scan::kNumLock},
      {SDL_SCANCODE_CAPSLOCK, scan::kCapsLock},   {SDL_SCANCODE_LGUI, Extended(scan::kLeftWindows)},
      {SDL_SCANCODE_PRINTSCREEN, 0},              {SDL_SCANCODE_LANG1, 0},  // none on the PC's keyboard here
  };
  // EXPECT lets the loop go on after a mismatch, so one run shows every wrong row; the SDL name
  // tells which position failed, which the two compared values alone would not.
  for (const auto& c : cases) EXPECT_EQ(PcKey(c.position), c.key) << SDL_GetScancodeName(c.position);
}

}  // namespace
