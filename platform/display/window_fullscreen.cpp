/*
 * Switches a window between full screen and its former place in one of two ways. Toggle leaves it
 * to SDL when a window manager runs or the display isn't X11; otherwise it moves and sizes the
 * window itself. screen_sized_ remembers the second way, so that the next Toggle undoes it from
 * windowed_ without asking again.
 */
#include "platform/display/window_fullscreen.h"

#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>

namespace pc::display {
namespace {

bool WindowManagerRuns(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return true;
  Display* display = info.info.x11.display;
  // True means the atom isn't created: None tells that no client has ever named it on this server.
  Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, left = 0;
  unsigned char* data = nullptr;
  bool running = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                                    &format, &count, &left, &data) == Success &&
                 type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return running;
}

}  // namespace

void FullScreen::Toggle(SDL_Window* window) {
  bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  if (screen_sized_ || (!full && !WindowManagerRuns(window))) {
    ToggleScreenSized(window);
  } else {
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }
}

// The window moved to the screen's corner at the screen's size, and back.
void FullScreen::ToggleScreenSized(SDL_Window* window) {
  if (screen_sized_) {
    SDL_SetWindowSize(window, windowed_.w, windowed_.h);
    SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    screen_sized_ = false;
    return;
  }
  SDL_Rect screen{};
  // A failed display index is negative and becomes display 0. Without bounds nothing has changed
  // yet, so the window stays as it is.
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &screen) != 0) return;
  SDL_GetWindowPosition(window, &windowed_.x, &windowed_.y);
  SDL_GetWindowSize(window, &windowed_.w, &windowed_.h);
  SDL_SetWindowPosition(window, screen.x, screen.y);
  SDL_SetWindowSize(window, screen.w, screen.h);
  screen_sized_ = true;
}

}  // namespace pc::display
