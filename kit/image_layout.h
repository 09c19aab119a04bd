// The layout of a kit image block: width and height (signed 16-bit
// little-endian), then W x H colour bytes row by row. Internal to the kit.
#pragma once

#include <cstdint>

namespace vek2 {

inline constexpr int kImageHeaderSize = 4;
inline constexpr int32_t kMaxImageBlock = 65535;  // sizes are 16-bit in the kit

inline int16_t ImageWidth(const uint8_t* image) {
  return static_cast<int16_t>(image[0] | (image[1] << 8));
}
inline int16_t ImageHeight(const uint8_t* image) {
  return static_cast<int16_t>(image[2] | (image[3] << 8));
}
inline void SetImageSize(uint8_t* image, int16_t width, int16_t height) {
  image[0] = static_cast<uint8_t>(width & 0xFF);
  image[1] = static_cast<uint8_t>((width >> 8) & 0xFF);
  image[2] = static_cast<uint8_t>(height & 0xFF);
  image[3] = static_cast<uint8_t>((height >> 8) & 0xFF);
}

// The block size of a W x H image, or 0 for sizes outside the kit's images:
// no width or height, or more than a block can hold.
inline int32_t ImageBlockSize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return 0;
  const int64_t size = int64_t{width} * height + kImageHeaderSize;
  return size > kMaxImageBlock ? 0 : static_cast<int32_t>(size);
}

}  // namespace vek2
