// VekLoadImage on any file, then the loaded image drawn with VekPutImage.
// Bytes past the image block (which the loader ignores) choose where it is
// drawn: x and y as two words, then a byte whose low bit is the transparency.
#include <cstring>

#include "fuzz/fuzz_machine.h"
#include "fuzz/page.h"
#include "kit/vek2.h"
#include "platform/heap.h"

namespace {

constexpr int kHeader = 4;
constexpr uint8_t kBackground = 0xA5;

void DrawAndCheck(const uint8_t* image, const uint8_t* trailer, size_t trailerSize) {
  if (trailerSize < 5) return;
  const int16_t x = fuzz::Word(trailer);
  const int16_t y = fuzz::Word(trailer + 2);
  const bool transparent = (trailer[4] & 1) != 0;
  const uint8_t* page = fuzz::DrawingPage(kBackground);
  VekPutImage(image, x, y, transparent);
  // Nothing outside the image's rectangle changes.
  const int width = fuzz::Word(image);
  const int height = fuzz::Word(image + 2);
  for (int py = 0; py < 200; ++py) {
    for (int px = 0; px < 320; ++px) {
      const bool inside = px >= x && px < x + width && py >= y && py < y + height;
      if (inside) {
        const uint8_t pixel = image[kHeader + (py - y) * width + (px - x)];
        const uint8_t expected = transparent && pixel == 0 ? kBackground : pixel;
        if (page[py * 320 + px] != expected) fuzz::Finding("a drawn pixel is wrong");
      } else if (page[py * 320 + px] != kBackground) {
        fuzz::Finding("VekPutImage wrote outside the image");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data, size, "INPUT.VKI");
  const uint32_t before = pc::MemAvail();
  VekImage image = nullptr;
  if (!fuzz::Returns([&] { VekLoadImage(image, name); })) return 0;
  if (image == nullptr) {
    // Only a shortage of memory returns without an image, and then takes none.
    if (pc::MemAvail() != before) fuzz::Finding("a refused image kept heap memory");
    return 0;
  }
  if (size < kHeader) fuzz::Finding("an image was made of a file without a header");
  const int32_t width = fuzz::Word(data);
  const int32_t height = fuzz::Word(data + 2);
  if (width < 1 || height < 1 || width * height + kHeader > 65535)
    fuzz::Finding("an image outside the kit's sizes was loaded");
  const size_t block = static_cast<size_t>(width * height + kHeader);
  if (size < block) fuzz::Finding("a short file loaded as an image");
  if (std::memcmp(image, data, block) != 0) fuzz::Finding("the image differs from the file");
  if (before - pc::MemAvail() < block) fuzz::Finding("the image's block is smaller than the image");

  fuzz::Returns([&] { DrawAndCheck(image, data + block, size - block); });
  VekDeAllocImage(image);
  if (pc::MemAvail() != before) fuzz::Finding("freeing the image left heap memory taken");
  return 0;
}
