// The window's own keys. They work the window, never reach the program, and
// are the same whatever the program is.
#pragma once

#include <SDL.h>

namespace pc::display {

enum class WindowKey {
  none,          // the program's key
  fullscreen,    // F11, Alt+Enter
  screenshot,    // Ctrl+F5: the screen as PNGs
  record,        // Ctrl+F6: a GIF recording starts or stops
  record_sound,  // Ctrl+F7: a GIF recording and a WAV of the sound beside it start or stop
  release_mouse, // Ctrl+F10: a captured mouse is let go
};

// What a key pressed in the window is for.
WindowKey WindowKeyOf(SDL_Keycode key, Uint16 modifiers);

// How the keys are named for the user.
constexpr const char* kScreenshotKeyName = "Ctrl+F5";
constexpr const char* kRecordKeyName = "Ctrl+F6";
constexpr const char* kRecordSoundKeyName = "Ctrl+F7";
constexpr const char* kReleaseKeyName = "Ctrl+F10";

}  // namespace pc::display
