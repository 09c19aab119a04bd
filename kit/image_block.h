// The kit image block: width W and height H, signed 16-bit little-endian
// words, then W x H colour bytes row by row. The same bytes are the .VKI
// file, a tile of the .VKM map file and a glyph of the text writer.
// Header-only, so that IMGCONV and the build's tools, which don't link the
// kit, write the very same block.
#pragma once

#include <cstdint>

#include "platform/heap.h"

namespace vek2 {

inline constexpr int kImageHeaderSize = 4;  // the two size words
// Sizes are 16-bit in the kit: a whole image is one block of the heap.
inline constexpr int32_t kMaxImageBlock = static_cast<int32_t>(pc::kMaxBlockSize);
inline constexpr int32_t kMaxImagePixels = kMaxImageBlock - kImageHeaderSize;

// A 16-bit little-endian word, as the kit's files hold their numbers.
inline int16_t ReadWord(const uint8_t* bytes) {
  return static_cast<int16_t>(bytes[0] | bytes[1] << 8);
}
inline void WriteWord(uint8_t* bytes, int16_t value) {
  const auto raw = static_cast<uint16_t>(value);
  bytes[0] = static_cast<uint8_t>(raw & 0xFF);
  bytes[1] = static_cast<uint8_t>(raw >> 8);
}

inline int16_t ImageWidth(const uint8_t* image) { return ReadWord(image); }
inline int16_t ImageHeight(const uint8_t* image) { return ReadWord(image + 2); }
inline void SetImageSize(uint8_t* image, int16_t width, int16_t height) {
  WriteWord(image, width);
  WriteWord(image + 2, height);
}

// Pixel (x, y) of a W-wide image is ImagePixels(image)[y * W + x].
inline uint8_t* ImagePixels(uint8_t* image) { return image + kImageHeaderSize; }
inline const uint8_t* ImagePixels(const uint8_t* image) { return image + kImageHeaderSize; }

// The block size in bytes of a W x H image, or 0 for sizes outside the
// kit's images: no width or height, or more than a block can hold.
inline uint32_t ImageBlockSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  const int64_t size = int64_t{width} * height + kImageHeaderSize;
  return size > kMaxImageBlock ? 0 : static_cast<uint32_t>(size);
}
// The block size its own size words give an image, 0 as above.
inline uint32_t ImageBlockSize(const uint8_t* image) {
  return ImageBlockSize(ImageWidth(image), ImageHeight(image));
}

}  // namespace vek2
