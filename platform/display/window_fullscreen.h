// Full screen for the window: the window manager's full screen where one
// runs; without one (a bare X server) asking for it leaves a window that
// takes no clicks, so there the window simply covers the screen itself.
#pragma once

#include <SDL.h>

namespace pc::display {

class FullScreen {
 public:
  // The window goes to full screen, or back to where and how large it was.
  void Toggle(SDL_Window* window);
  // A new window starts as a window.
  void Forget() { screen_sized_ = false; }

 private:
  void ToggleScreenSized(SDL_Window* window);

  bool screen_sized_ = false;  // full screen without a window manager
  SDL_Rect windowed_{};        // where the window was before
};

}  // namespace pc::display
