// The PNG reader (imgconv/codecs/png.cpp around libpng) on
// any bytes, then the converter's colour steps on what it hands over.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/png.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckPictureRead(DecodePng(std::span(data, size), fuzz::kFuzzLimits));
  return 0;
}
