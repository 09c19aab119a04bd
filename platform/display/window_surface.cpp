/*
 * Keeps the window's SDL surface showing the machine's latest frame with little drawing. Present
 * lets Fit follow the window's size, compares the frame with copies of the last one, has the
 * scaler draw the changed rows and tells SDL which rectangles to show. stale_ forces a full redraw
 * and stays set until a frame has gone out. The size and position queries call Fit first, so they
 * use the current layout.
 */
#include "platform/display/window_surface.h"

#include <cstring>

#include "platform/display/snapshot.h"

namespace pc::display {

WindowSurface::WindowSurface(SDL_Window* window, Filter filter, bool aspect)
    : window_(window), filter_(filter), aspect_(aspect) {}

WindowSurface::~WindowSurface() {
  if (shadow_) SDL_FreeSurface(shadow_);
}

bool WindowSurface::Fit() {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return false;
  // SDL replaces the surface when the window is resized. The size is compared as well, because a
  // new surface may lie at the old address.
  if (surface == surface_ && surface->w == surface_width_ && surface->h == surface_height_) return true;
  surface_ = surface;
  surface_width_ = surface->w;
  surface_height_ = surface->h;
  layout_ = FitPicture(surface->w, surface->h, filter_, aspect_);
  scaler_.Configure(layout_.width, layout_.height, filter_);
  if (shadow_) SDL_FreeSurface(shadow_);
  shadow_ = nullptr;
  // The scaler writes four-byte pixels. For other depths it draws into the shadow, which holds the
  // picture without the letterbox, and the blit converts.
  if (surface->format->BytesPerPixel != 4) {
    shadow_ = SDL_CreateRGBSurfaceWithFormat(0, layout_.width, layout_.height, 32, SDL_PIXELFORMAT_XRGB8888);
    if (!shadow_) return false;
  }
  stale_ = true;
  return true;
}

bool WindowSurface::Present(const uint8_t* pixels, const uint8_t* dac) {
  if (!Fit()) return false;
  // Pixels are indexes into the colours, so one changed colour can alter any row and all are drawn
  // again.
  const bool colours_changed = std::memcmp(shown_dac_.data(), dac, kDacSize) != 0;
  const bool all = stale_ || colours_changed;
  std::array<bool, kScreenHeight> changed{};
  bool any = all;
  for (int y = 0; y < kScreenHeight; ++y) {
    const size_t at = static_cast<size_t>(y) * kScreenWidth;
    changed[static_cast<size_t>(y)] = all || std::memcmp(shown_pixels_.data() + at, pixels + at, kScreenWidth) != 0;
    any |= changed[static_cast<size_t>(y)];
  }
  if (!any) {  // the window keeps its picture, and the note may change beside it
    SDL_Rect note{};
    if (note_.Draw(surface_, layout_, false, note)) SDL_UpdateWindowSurfaceRects(window_, &note, 1);
    return false;
  }
  std::memcpy(shown_pixels_.data(), pixels, kDisplaySize);
  std::memcpy(shown_dac_.data(), dac, kDacSize);

  SDL_Surface* target = shadow_ ? shadow_ : surface_;
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) {
    colours[i] = SDL_MapRGB(target->format, EightBit(dac[i * 3]), EightBit(dac[i * 3 + 1]), EightBit(dac[i * 3 + 2]));
  }
  if (SDL_MUSTLOCK(surface_) && SDL_LockSurface(surface_) != 0) return false;
  if (stale_) SDL_FillRect(surface_, nullptr, SDL_MapRGB(surface_->format, 0, 0, 0));  // the letterbox
  uint8_t* origin = static_cast<uint8_t*>(target->pixels);
  if (!shadow_) origin += layout_.top * target->pitch + layout_.left * 4;
  Scaler::Rows rows = scaler_.Draw(pixels, colours.data(), changed.data(), origin, target->pitch);
  // SDL surfaces must not be blitted while locked, so this comes before the copy from the shadow.
  if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
  // Rows count from the picture's top, the last one excluded: rows 40 to 80 with top 20 give y 60
  // and height 40.
  SDL_Rect band{layout_.left, layout_.top + rows.first, layout_.width, rows.last - rows.first};
  if (shadow_) {
    SDL_Rect from{0, rows.first, layout_.width, band.h};
    SDL_BlitSurface(shadow_, &from, surface_, &band);
  }
  SDL_Rect rects[2] = {band, {}};
  const bool note = note_.Draw(surface_, layout_, stale_, rects[1]);
  if (stale_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    SDL_UpdateWindowSurfaceRects(window_, rects, note ? 2 : 1);
  }
  stale_ = false;
  ++presents_;
  return true;
}

ScreenPoint WindowSurface::PictureSize() {
  Fit();
  return {layout_.width, layout_.height};
}

ScreenPoint WindowSurface::ScreenPointAt(int window_x, int window_y) {
  Fit();
  // Window coordinates are the surface's pixels, except on a screen that
  // scales windows: there they are points.
  int window_width = 0, window_height = 0;
  SDL_GetWindowSize(window_, &window_width, &window_height);
  // With 800 points across 1600 pixels, point 100 becomes pixel 200. A zero size leaves the
  // position unscaled and avoids a division by zero.
  int x = window_width > 0 && surface_width_ > 0 ? window_x * surface_width_ / window_width : window_x;
  int y = window_height > 0 && surface_height_ > 0 ? window_y * surface_height_ / window_height : window_y;
  return display::ScreenPointAt(layout_, filter_, x, y);
}

}  // namespace pc::display
