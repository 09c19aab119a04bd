// Clipping, page fills and the straight-run primitives.
#include <algorithm>
#include <cstring>
#include <utility>

#include "kit/fatal.h"
#include "kit/vek2.h"
#include "platform/vga.h"

namespace {

constexpr int kRowBytes = pc::kScreenWidth;

// Rows as wide as the page lie end to end, so the fill of every row between
// the outline's top and bottom rows is one block.
void FillWholeRows(int first, int last, int y1, int y2, uint8_t outline, uint8_t fill) {
  uint8_t* const page = CurrentPageBase;
  if (first == y1) std::memset(page + first++ * kRowBytes, outline, kRowBytes);
  if (last == y2 && last >= first) std::memset(page + last-- * kRowBytes, outline, kRowBytes);
  if (first <= last) std::memset(page + first * kRowBytes, fill, static_cast<size_t>((last - first + 1) * kRowBytes));
}

}  // namespace

void VekSetClip(int16_t x1, int16_t y1, int16_t x2, int16_t y2) {
  const bool valid = x1 < x2 && y1 < y2 && x1 >= 0 && x2 <= pc::kScreenWidth - 1 && y1 >= 0 &&
                     y2 <= pc::kScreenHeight - 1;
  if (!valid) {
    vek2::FatalError(vek2::kProgrammingError, "Illegal clipping rectangle defined in VekSetClip.");
  }
  ClipX1 = x1;
  ClipY1 = y1;
  ClipX2 = x2;
  ClipY2 = y2;
}

void VekClear(uint8_t colour) {
  vek2::RequireOpen("VekClear");
  std::memset(CurrentPageBase, colour, kPageSize);
}

void VekPutPixel(int16_t x, int16_t y, uint8_t colour) {
  vek2::RequireOpen("VekPutPixel");
  if (x < ClipX1 || x > ClipX2 || y < ClipY1 || y > ClipY2) return;
  CurrentPageBase[y * kRowBytes + x] = colour;
}

void VekHLine(int16_t x1, int16_t x2, int16_t y, uint8_t colour) {
  vek2::RequireOpen("VekHLine");
  if (y < ClipY1 || y > ClipY2) return;
  if (x1 >= x2) std::swap(x1, x2);
  if (x1 < ClipX1) x1 = ClipX1;
  if (x1 > ClipX2) return;
  if (x2 < ClipX1) return;
  if (x2 > ClipX2) x2 = ClipX2;
  std::memset(CurrentPageBase + y * kRowBytes + x1, colour, static_cast<size_t>(x2 - x1 + 1));
}

void VekVLine(int16_t y1, int16_t y2, int16_t x, uint8_t colour) {
  vek2::RequireOpen("VekVLine");
  if (x < ClipX1 || x > ClipX2) return;
  if (y1 >= y2) std::swap(y1, y2);
  if (y1 < ClipY1) y1 = ClipY1;
  if (y1 > ClipY2) return;
  if (y2 < ClipY1) return;
  if (y2 > ClipY2) y2 = ClipY2;
  uint8_t* pixel = CurrentPageBase + y1 * kRowBytes + x;
  for (int y = y1; y <= y2; ++y, pixel += kRowBytes) *pixel = colour;
}

// The corners are written twice, once by each line through them.
void VekBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t colour) {
  vek2::RequireOpen("VekBox");
  VekHLine(x1, x2, y1, colour);
  VekHLine(x1, x2, y2, colour);
  VekVLine(y1, y2, x1, colour);
  VekVLine(y1, y2, x2, colour);
}

// Rows run from y1 down to y2 only: with y1 > y2 just the outline is drawn.
// The result is the fill of every row followed by the outline over its
// edges; it is built with the column span clipped once. Each visible row is
// filled in one go (the top and bottom rows in the outline colour), rows as
// wide as the page all in one, and the two sides are written where they lie
// inside the clip: on short rows as each row is filled, on long rows in a
// pass of their own afterwards, which measured faster for each.
void VekFilledBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2, uint8_t outline, uint8_t fill) {
  vek2::RequireOpen("VekFilledBox");
  if (y1 > y2) return VekBox(x1, y1, x2, y2, outline);
  const int left = std::min<int>(x1, x2);
  const int right = std::max<int>(x1, x2);
  const int first = std::max<int>(y1, ClipY1);
  const int last = std::min<int>(y2, ClipY2);
  const int spanLeft = std::max<int>(left, ClipX1);
  const int spanRight = std::min<int>(right, ClipX2);
  if (first > last || spanLeft > spanRight) return;

  constexpr int kLongRow = 256;
  const int spanLength = spanRight - spanLeft + 1;
  const bool leftSide = left >= ClipX1;  // left <= ClipX2 since the span isn't empty
  const bool rightSide = right <= ClipX2;
  const bool sidesAfter = spanLength >= kLongRow;
  uint8_t* const top = CurrentPageBase + first * kRowBytes;
  if (spanLength == kRowBytes) {
    FillWholeRows(first, last, y1, y2, outline, fill);
  } else {
    uint8_t* row = top;
    for (int y = first; y <= last; ++y, row += kRowBytes) {
      const bool edgeRow = y == y1 || y == y2;
      std::memset(row + spanLeft, edgeRow ? outline : fill, static_cast<size_t>(spanLength));
      if (sidesAfter || edgeRow) continue;
      if (leftSide) row[left] = outline;
      if (rightSide) row[right] = outline;
    }
  }
  if (!sidesAfter) return;
  for (const int side : {left, right}) {
    if ((side == left && !leftSide) || (side == right && !rightSide)) continue;
    uint8_t* pixel = top + side;
    for (int y = first; y <= last; ++y, pixel += kRowBytes) *pixel = outline;
  }
}
