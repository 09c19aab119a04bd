// The codecs the web page's build leaves out: it has neither libpng, giflib
// nor libimagequant. Such pictures are still recognised, and refused with
// the reason; PCX and BMP pictures convert as everywhere.
#include <cstring>

#include "imgconv/codecs/gif.h"
#include "imgconv/codecs/png.h"
#include "imgconv/codecs/quantise.h"

namespace {

PictureRead LeftOut(const char* kind) {
  PictureRead read;
  read.problem = std::string("this build reads no ") + kind + " pictures (convert it to PCX or BMP first)";
  return read;
}

}  // namespace

bool LooksLikePng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= sizeof kSignature && std::memcmp(bytes.data(), kSignature, sizeof kSignature) == 0;
}

bool LooksLikeGif(std::span<const uint8_t> bytes) {
  return bytes.size() >= 6 &&
         (std::memcmp(bytes.data(), "GIF87a", 6) == 0 || std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

PictureRead DecodePng(std::span<const uint8_t>, const PictureLimits&) { return LeftOut("PNG"); }

PictureRead DecodeGif(std::span<const uint8_t>, const PictureLimits&) { return LeftOut("GIF"); }

std::vector<uint8_t> EncodeIndexedPng(int32_t, int32_t, std::span<const uint8_t>, std::span<const Colour, 256>) {
  return {};
}

bool Quantise(std::span<const uint8_t>, int32_t, int32_t, bool, Quantised&) { return false; }
