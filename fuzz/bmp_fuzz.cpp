// The BMP reader (imgconv/codecs/bmp.cpp, our own) on
// any bytes, then the converter's colour steps on what it hands over.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/bmp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckPictureRead(DecodeBmp(std::span(data, size), fuzz::kFuzzLimits));
  return 0;
}
