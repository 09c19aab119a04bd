// Capturing images from the selected page, drawing them back and freeing
// them. Clipping is settled once per call; the copy loops never test it.
#include <cstring>
#include <utility>

#include "kit/fatal.h"
#include "kit/image_block.h"
#include "kit/vek2.h"
#include "platform/heap.h"
#include "platform/vga.h"

namespace {

constexpr int kRowBytes = pc::kScreenWidth;

// The part of a rectangle (left, top)..(right, bottom) inside the clip
// rectangle, which the caller has found to overlap it.
struct Visible {
  int cutLeft;
  int firstRow;
  int rowCount;
  int rowLength;
};

Visible VisiblePart(int left, int top, int right, int bottom) {
  const int cutLeft = left < ClipX1 ? ClipX1 - left : 0;
  const int cutRight = right > ClipX2 ? right - ClipX2 : 0;
  const int firstRow = top > ClipY1 ? top : ClipY1;
  const int lastRow = bottom < ClipY2 ? bottom : ClipY2;
  const int width = right - left + 1;
  return {cutLeft, firstRow, lastRow - firstRow + 1, width - cutLeft - cutRight};
}

// A call to memset costs even with nothing to clear; most rows have no
// cut-off ends.
void ZeroBytes(uint8_t* target, int count) {
  if (count > 0) std::memset(target, 0, static_cast<size_t>(count));
}

bool OutsideClip(int left, int top, int right, int bottom) {
  return left > ClipX2 || right < ClipX1 || top > ClipY2 || bottom < ClipY1;
}

}  // namespace

void VekPutImage(const uint8_t* image, int16_t x, int16_t y, bool transparent) {
  if (image == nullptr) {
    vek2::InvalidPointer("VekPutImage");
  }
  vek2::RequireOpen("VekPutImage");
  const int width = vek2::ImageWidth(image);
  const int height = vek2::ImageHeight(image);
  // An image without pixels, or too large for a block, is none of the
  // kit's: it draws nothing rather than read past its block.
  if (vek2::ImageBlockSize(width, height) == 0) return;
  const int right = x + width - 1;
  const int bottom = y + height - 1;
  if (OutsideClip(x, y, right, bottom)) return;
  const Visible part = VisiblePart(x, y, right, bottom);

  const uint8_t* source =
      vek2::ImagePixels(image) + (part.firstRow - y) * width + part.cutLeft;
  uint8_t* target = CurrentPageBase + part.firstRow * kRowBytes + x + part.cutLeft;
  for (int row = 0; row < part.rowCount; ++row, source += width, target += kRowBytes) {
    if (!transparent) {
      std::memcpy(target, source, static_cast<size_t>(part.rowLength));
      continue;
    }
    for (int i = 0; i < part.rowLength; ++i) {
      if (source[i] != 0) target[i] = source[i];
    }
  }
}

bool VekGetImage(VekImage& image, int16_t x1, int16_t y1, int16_t x2, int16_t y2, bool allocate) {
  vek2::RequireOpen("VekGetImage");
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  const int width = x2 - x1 + 1;
  const int height = y2 - y1 + 1;
  // A rectangle whose image would not fit a block is refused.
  const uint32_t size = vek2::ImageBlockSize(width, height);
  if (size == 0) return false;
  if (allocate) {
    if (pc::MaxAvail() < size) return false;
    void* block = pc::GetMem(size);
    if (block == nullptr) return false;
    image = static_cast<uint8_t*>(block);
  }
  if (image == nullptr) return false;

  vek2::SetImageSize(image, static_cast<int16_t>(width), static_cast<int16_t>(height));
  uint8_t* pixels = vek2::ImagePixels(image);
  if (OutsideClip(x1, y1, x2, y2)) {
    std::memset(pixels, 0, size - vek2::kImageHeaderSize);
    return true;
  }
  const Visible part = VisiblePart(x1, y1, x2, y2);

  // Every pixel outside the clip rectangle is 0. Only those are cleared, so
  // each byte of the image is written once: the rows above and below the
  // visible part, and the cut-off ends of each visible row.
  const int rowsAbove = part.firstRow - y1;
  const int rowsBelow = height - rowsAbove - part.rowCount;
  const int cutRight = width - part.cutLeft - part.rowLength;
  ZeroBytes(pixels, rowsAbove * width);
  ZeroBytes(pixels + (rowsAbove + part.rowCount) * width, rowsBelow * width);

  const uint8_t* source = CurrentPageBase + part.firstRow * kRowBytes + x1 + part.cutLeft;
  uint8_t* target = pixels + rowsAbove * width + part.cutLeft;
  for (int row = 0; row < part.rowCount; ++row, source += kRowBytes, target += width) {
    ZeroBytes(target - part.cutLeft, part.cutLeft);
    std::memcpy(target, source, static_cast<size_t>(part.rowLength));
    ZeroBytes(target + part.rowLength, cutRight);
  }
  return true;
}

int16_t VekImageWidth(const uint8_t* image) {
  if (image == nullptr) {
    vek2::InvalidPointer("VekImageWidth");
  }
  return vek2::ImageWidth(image);
}

int16_t VekImageHeight(const uint8_t* image) {
  if (image == nullptr) {
    vek2::InvalidPointer("VekImageHeight");
  }
  return vek2::ImageHeight(image);
}

void VekDeAllocImage(VekImage& image) {
  if (image == nullptr) {
    vek2::InvalidPointer("VekDeAllocImage");
  }
  // Only a block of a size the kit can make is handed back: a damaged
  // header must not make the heap take back memory it never gave.
  const uint32_t size = vek2::ImageBlockSize(image);
  if (size != 0) pc::FreeMem(image, size);
}
