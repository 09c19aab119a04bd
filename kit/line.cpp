// The kit's general line: one pixel a step along the longer axis, and an
// accumulator in hundredths along the shorter one. The slope is truncated to
// whole hundredths, so a long line may stop a pixel or so short of its far
// endpoint along the shorter axis. That is the kit's line; it is not
// Bresenham's.
#include <cstdlib>
#include <utility>

#include "kit/fatal.h"
#include "kit/vek2.h"
#include "platform/vga.h"

namespace {

constexpr int kHundredths = 100;

void PlotClipped(int x, int y, uint8_t colour) {
  if (x < ClipX1 || x > ClipX2 || y < ClipY1 || y > ClipY2) return;
  CurrentPageBase[y * pc::kScreenWidth + x] = colour;
}

}  // namespace

void VekLine(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  vek2::RequireOpen("VekLine");
  if (x1 == x2) return VekVLine(y1, y2, x1, colour);
  if (y1 == y2) return VekHLine(x1, x2, y1, colour);
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // Computed in int rather than 16 bits: the products stay exact for every
  // pair of 16-bit endpoints.
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int yStep = dy < 0 ? -1 : 1;
  int x = x1;
  int y = y1;
  int accumulator = 0;
  if (std::abs(dy) <= dx) {
    const int step = std::abs(dy * kHundredths / dx);
    for (int k = 0; k <= dx; ++k) {
      PlotClipped(x, y, colour);
      ++x;
      accumulator += step;
      if (accumulator >= kHundredths) {
        accumulator -= kHundredths;
        y += yStep;
      }
    }
  } else {
    const int step = std::abs(dx * kHundredths / dy);
    for (int k = 0; k <= std::abs(dy); ++k) {
      PlotClipped(x, y, colour);
      y += yStep;
      accumulator += step;
      if (accumulator >= kHundredths) {
        accumulator -= kHundredths;
        ++x;
      }
    }
  }
}
