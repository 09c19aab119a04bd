// Sprite drawing: one walk over the visible part for every routine, a row
// loop for each kind of drawing; no loop tests the clip.
#include "kit/sprite.h"

#include <bit>
#include <cstring>
#include <utility>

#include "kit/fatal.h"
#include "kit/image_block.h"
#include "platform/vga.h"

namespace {

constexpr int kRowBytes = pc::kScreenWidth;

// Where the pixels to draw come from: the top-left pixel of a w x h
// rectangle of pixels `stride` apart a row, read mirrored when asked.
struct Source {
  const uint8_t* pixels;
  int stride;
  int w, h;
  bool horizontal = false;
  bool vertical = false;
  const uint8_t* table = nullptr;
  bool transparent = false;
};

// 0xFF in each byte of the word that is not 0, 0x00 in the others.
uint64_t NonZeroBytes(uint64_t word) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full;
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  const uint64_t high = ((word & kLow7) + kLow7) | word;  // bit 7 of each byte: not 0
  return ((high >> 7) & kOnes) * 0xFF;
}

// A transparent row left to right. Every byte of it is written, the page's
// own where the image holds 0: without a branch to mispredict on a sprite's
// ragged edge the compiler makes the loop a vector one, five times faster
// than one that skips (which VekPutImage still is).
void BlendRow(uint8_t* target, const uint8_t* source, int count) {
  for (int i = 0; i < count; ++i) target[i] = source[i] == 0 ? target[i] : source[i];
}

// 8 pixels drawn over 8 of the page where transparent: `drawn` marks the
// bytes taken from `pixels`.
uint64_t Blend(uint64_t pixels, uint64_t page, uint64_t drawn) { return (pixels & drawn) | (page & ~drawn); }

// A mirrored row from `last`, its rightmost pixel, leftwards: eight pixels
// at a time as a word with its bytes swapped, blended with the page's word
// where transparent. A byte loop, or a row turned round into a buffer
// first, measured slower than Allegro's draw_sprite_h_flip.
void MirrorRow(uint8_t* target, const uint8_t* last, int count, bool transparent) {
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t word;
    std::memcpy(&word, last - i - 7, sizeof word);
    word = __builtin_bswap64(word);
    if (transparent) {
      uint64_t page;
      std::memcpy(&page, target + i, sizeof page);
      word = Blend(word, page, NonZeroBytes(word));
    }
    std::memcpy(target + i, &word, sizeof word);
  }
  for (; i < count; ++i) {
    if (!transparent || last[-i] != 0) target[i] = last[-i];
  }
}

// A row through the table, read with step +1 or -1 (mirrored): eight
// lookups gathered into a word, blended with the page's word where
// transparent, so no branch waits on a pixel.
template <int step>
void MapRow(uint8_t* target, const uint8_t* source, int count, const uint8_t* table, bool transparent) {
  static_assert(std::endian::native == std::endian::little, "byte b of a word is the pixel at +b");
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    uint64_t pixels = 0;
    uint64_t mapped = 0;
    for (int b = 0; b < 8; ++b) {
      const uint8_t pixel = source[step * (i + b)];
      pixels |= uint64_t{pixel} << (8 * b);
      mapped |= uint64_t{table[pixel]} << (8 * b);
    }
    if (transparent) {
      uint64_t page;
      std::memcpy(&page, target + i, sizeof page);
      mapped = Blend(mapped, page, NonZeroBytes(pixels));
    }
    std::memcpy(target + i, &mapped, sizeof mapped);
  }
  for (; i < count; ++i) {
    const uint8_t pixel = source[step * i];
    if (!transparent || pixel != 0) target[i] = table[pixel];
  }
}

// The rows of the visible part: `source` is the pixel drawn at `target`,
// the rightmost of its row when mirrored, and steps `sourceStep` a row.
struct Rows {
  uint8_t* target;
  const uint8_t* source;
  int sourceStep;
  int count;
  int length;
};

// One loop a kind of row, chosen once per call. The table's rows are apart
// (kMapped) so that a game that never maps colours doesn't carry them.
template <bool kMapped>
void DrawRows(Rows rows, const Source& s) {
  for (; rows.count > 0; --rows.count, rows.source += rows.sourceStep, rows.target += kRowBytes) {
    if constexpr (kMapped) {
      if (s.horizontal) {
        MapRow<-1>(rows.target, rows.source, rows.length, s.table, s.transparent);
      } else {
        MapRow<1>(rows.target, rows.source, rows.length, s.table, s.transparent);
      }
    } else if (s.horizontal) {
      MirrorRow(rows.target, rows.source, rows.length, s.transparent);
    } else if (s.transparent) {
      BlendRow(rows.target, rows.source, rows.length);
    } else {
      std::memcpy(rows.target, rows.source, static_cast<size_t>(rows.length));
    }
  }
}

// Draws the source with its top-left corner at (x, y) of the selected page,
// clipped once to the clip rectangle.
template <bool kMapped = false>
void Draw(const Source& s, int x, int y) {
  const int right = x + s.w - 1;
  const int bottom = y + s.h - 1;
  if (s.w <= 0 || s.h <= 0 || x > ClipX2 || right < ClipX1 || y > ClipY2 || bottom < ClipY1) return;
  const int cutLeft = x < ClipX1 ? ClipX1 - x : 0;
  const int cutRight = right > ClipX2 ? right - ClipX2 : 0;
  const int firstRow = y > ClipY1 ? y : ClipY1;
  const int lastRow = bottom < ClipY2 ? bottom : ClipY2;

  // Column c of the drawn rectangle reads source column c, or w - 1 - c
  // mirrored; the same for rows.
  const int firstColumn = s.horizontal ? s.w - 1 - cutLeft : cutLeft;
  const int firstSourceRow = s.vertical ? s.h - 1 - (firstRow - y) : firstRow - y;
  const Rows rows{CurrentPageBase + firstRow * kRowBytes + x + cutLeft,
                  s.pixels + firstSourceRow * s.stride + firstColumn, s.vertical ? -s.stride : s.stride,
                  lastRow - firstRow + 1, s.w - cutLeft - cutRight};
  DrawRows<kMapped>(rows, s);
}

// The whole image as a source, or nothing for a null or a size the kit
// never makes.
bool WholeImage(const uint8_t* image, const char* routine, Source& s) {
  if (image == nullptr) {
    vek2::InvalidPointer(routine);
  }
  vek2::RequireOpen(routine);
  s.w = vek2::ImageWidth(image);
  s.h = vek2::ImageHeight(image);
  s.stride = s.w;
  s.pixels = vek2::ImagePixels(image);
  return vek2::ImageBlockSize(s.w, s.h) != 0;
}

// Cuts the rectangle first..last (inclusive, in order) of one axis to
// 0..size-1, moving the place it is drawn at by what is cut off its start.
// False when nothing of it is left.
bool CutToSize(int& first, int& last, int size, int& at) {
  if (first < 0) {
    at -= first;
    first = 0;
  }
  if (last > size - 1) last = size - 1;
  return first <= last;
}

}  // namespace

void VekPutImagePart(const uint8_t* image, int16_t x1, int16_t y1, int16_t x2, int16_t y2,
                     int16_t x, int16_t y, bool transparent) {
  Source s{};
  if (!WholeImage(image, "VekPutImagePart", s)) return;
  int left = x1, right = x2, top = y1, bottom = y2;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  int atX = x, atY = y;
  if (!CutToSize(left, right, s.w, atX) || !CutToSize(top, bottom, s.h, atY)) return;
  s.pixels += top * s.stride + left;
  s.w = right - left + 1;
  s.h = bottom - top + 1;
  s.transparent = transparent;
  Draw(s, atX, atY);
}

void VekPutImageFlipped(const uint8_t* image, int16_t x, int16_t y, bool horizontal,
                        bool vertical, bool transparent) {
  Source s{};
  if (!WholeImage(image, "VekPutImageFlipped", s)) return;
  s.horizontal = horizontal;
  s.vertical = vertical;
  s.transparent = transparent;
  Draw(s, x, y);
}

void VekPutImageMapped(const uint8_t* image, int16_t x, int16_t y, const uint8_t* table,
                       bool transparent) {
  if (table == nullptr) {
    vek2::FatalError(vek2::kProgrammingError, "Invalid pointer in function VekPutImageMapped.");
  }
  Source s{};
  if (!WholeImage(image, "VekPutImageMapped", s)) return;
  s.table = table;
  s.transparent = transparent;
  Draw<true>(s, x, y);
}

void VekCopyRect(uint8_t from, int16_t x1, int16_t y1, int16_t x2, int16_t y2, int16_t x,
                 int16_t y) {
  vek2::RequireOpen("VekCopyRect");
  if (from > PageCount) {
    vek2::FatalError(vek2::kProgrammingError, "Invalid page in function VekCopyRect.");
  }
  int left = x1, right = x2, top = y1, bottom = y2;
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  int atX = x, atY = y;
  if (!CutToSize(left, right, pc::kScreenWidth, atX) || !CutToSize(top, bottom, pc::kScreenHeight, atY)) return;
  const int w = right - left + 1;
  const int h = bottom - top + 1;

  const int drawRight = atX + w - 1;
  const int drawBottom = atY + h - 1;
  if (atX > ClipX2 || drawRight < ClipX1 || atY > ClipY2 || drawBottom < ClipY1) return;
  const int cutLeft = atX < ClipX1 ? ClipX1 - atX : 0;
  const int cutRight = drawRight > ClipX2 ? drawRight - ClipX2 : 0;
  const int firstRow = atY > ClipY1 ? atY : ClipY1;
  const int lastRow = drawBottom < ClipY2 ? drawBottom : ClipY2;
  const auto length = static_cast<size_t>(w - cutLeft - cutRight);

  const uint8_t* source = Pages[from] + (top + firstRow - atY) * kRowBytes + left + cutLeft;
  uint8_t* target = CurrentPageBase + firstRow * kRowBytes + atX + cutLeft;
  int rows = lastRow - firstRow + 1;
  // On one page a copy downwards goes from the bottom row up, so that no row
  // is overwritten before it is read; memmove settles overlap within a row.
  int step = kRowBytes;
  if (Pages[from] == CurrentPageBase && atY > top) {
    source += (rows - 1) * kRowBytes;
    target += (rows - 1) * kRowBytes;
    step = -kRowBytes;
  }
  for (; rows > 0; --rows, source += step, target += step) std::memmove(target, source, length);
}
