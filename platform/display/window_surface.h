// The window's picture, drawn by our own scaler straight into the window's
// surface: no renderer, no texture, nothing done twice. A frame is put on
// the screen only when its pixels or colours changed (or the window needs
// it again), and then only the host rows of the screen rows that changed.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <string>

#include "platform/display/letterbox_note.h"
#include "platform/display/presentation.h"
#include "platform/display/scaler.h"
#include "platform/vga.h"

namespace pc::display {

class WindowSurface {
 public:
  WindowSurface(SDL_Window* window, Filter filter, bool aspect);
  ~WindowSurface();
  WindowSurface(const WindowSurface&) = delete;
  WindowSurface& operator=(const WindowSurface&) = delete;

  // The whole picture is drawn again at the next Present (exposed, resized).
  void Invalidate() { stale_ = true; }
  // A note shown in the letterbox from the next Present on (empty: none).
  void SetNote(const std::string& text) { note_.Set(text); }
  // Shows the frame if anything changed; true when it was put on the screen.
  bool Present(const uint8_t* pixels, const uint8_t* dac);
  // The screen pixel under a position in window coordinates.
  ScreenPoint ScreenPointAt(int window_x, int window_y);
  // The picture's size in the window, in host pixels.
  ScreenPoint PictureSize();
  // The frame shown last: 320 x 200 pixels, 768 six-bit colour values.
  const uint8_t* ShownPixels() const { return shown_pixels_.data(); }
  const uint8_t* ShownColours() const { return shown_dac_.data(); }
  // How many frames were put on the screen.
  uint64_t Presents() const { return presents_; }

 private:
  bool Fit();  // the layout for the surface's size; false without a surface

  SDL_Window* window_;
  Filter filter_;
  bool aspect_;
  SDL_Surface* surface_ = nullptr;   // the window's, valid until it is resized
  SDL_Surface* shadow_ = nullptr;    // 32-bit drawing when the window's is not
  int surface_width_ = 0, surface_height_ = 0;
  Layout layout_;
  Scaler scaler_;
  LetterboxNote note_;
  std::array<uint8_t, kDisplaySize> shown_pixels_{};
  std::array<uint8_t, kDacSize> shown_dac_{};
  bool stale_ = true;
  uint64_t presents_ = 0;
};

}  // namespace pc::display
