// The web page's build has no libjpeg: JPEG pictures are still recognised,
// and refused with the reason.
#include "imgconv/codecs/jpeg.h"

bool LooksLikeJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

PictureRead DecodeJpeg(std::span<const uint8_t>, const PictureLimits&) {
  PictureRead read;
  read.problem = "this build reads no JPEG pictures (convert it to PNG first)";
  return read;
}
