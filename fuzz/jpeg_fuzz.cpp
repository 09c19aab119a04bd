// The JPEG reader (imgconv/codecs/jpeg.cpp around libjpeg) on any bytes,
// then the converter's colour steps on what it hands over.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/jpeg.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::CheckPictureRead(DecodeJpeg(std::span(data, size), fuzz::kFuzzLimits));
  return 0;
}
