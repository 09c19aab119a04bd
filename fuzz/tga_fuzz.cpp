// The TGA reader (imgconv/codecs/tga.cpp, our own) on any bytes, then the
// converter's colour steps on what it hands over.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/tga.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckPictureRead(DecodeTga(std::span(data, size), fuzz::kFuzzLimits));
  return 0;
}
