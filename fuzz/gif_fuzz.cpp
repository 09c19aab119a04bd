// The GIF reader (imgconv/codecs/gif.cpp around giflib) on
// any bytes, then the converter's colour steps on what it hands over.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/gif.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckPictureRead(DecodeGif(std::span(data, size), fuzz::kFuzzLimits));
  return 0;
}
