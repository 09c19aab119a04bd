// LoadPcx and ShowPcxInfo on any file. A picture that loads is checked
// against a plain decoding of the same bytes; a refused one must give back
// every byte of heap it took.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "imgconv/pcx.h"
#include "kit/image_block.h"
#include "platform/heap.h"

namespace {

constexpr size_t kHeader = 128;
constexpr size_t kPalette = kPaletteSize;

// The pixels that the run-length data after the header spells: a stream cut
// into lines of stride bytes, each line's first width bytes a row, cut at
// W x H; false when the file ends first.
bool Decode(const uint8_t* data, size_t size, size_t width, size_t pixels, size_t stride,
            std::vector<uint8_t>& out) {
  out.clear();
  size_t at = kHeader;
  size_t column = 0;
  auto put = [&](uint8_t value) {
    if (column < width && out.size() < pixels) out.push_back(value);
    if (++column == stride) column = 0;
  };
  while (out.size() < pixels) {
    if (at >= size) return false;
    const uint8_t b = data[at++];
    if (b < 0xC0) {
      put(b);
      continue;
    }
    if (at >= size) return false;
    const uint8_t value = data[at++];
    for (int i = 0; i < b - 0xC0 && out.size() < pixels; ++i) put(value);
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data, size, "INPUT.PCX");
  const uint32_t before = pc::MemAvail();
  uint8_t* image = nullptr;
  uint8_t palette[kPalette];
  bool loaded = false;
  if (!fuzz::Returns([&] { loaded = LoadPcx(name, image, palette); }))
    fuzz::Finding("LoadPcx ended the program");
  if (!fuzz::Returns([&] { ShowPcxInfo(name); }))
    fuzz::Finding("ShowPcxInfo ended the program");

  if (!loaded) {
    if (pc::MemAvail() != before) fuzz::Finding("a refused picture kept heap memory");
    return 0;
  }
  if (image == nullptr) fuzz::Finding("LoadPcx succeeded without an image");
  if (size < kHeader || data[0] != 10 || data[1] != 5)
    fuzz::Finding("a file that is no version 5 PCX loaded");
  if (data[3] != 8 || data[65] != 1) fuzz::Finding("a picture of other than one plane of 8 bits loaded");
  const int32_t width = static_cast<int16_t>(fuzz::Word(data + 8) - fuzz::Word(data + 4) + 1);
  const int32_t height = static_cast<int16_t>(fuzz::Word(data + 10) - fuzz::Word(data + 6) + 1);
  if (width < 1 || height < 1 || width * height > vek2::kMaxImagePixels)
    fuzz::Finding("a picture outside the kit's sizes loaded");
  if (fuzz::Word(image) != width || fuzz::Word(image + 2) != height)
    fuzz::Finding("the image's size words differ from the header");
  const size_t pixels = static_cast<size_t>(width * height);
  if (before - pc::MemAvail() < pixels + 4) fuzz::Finding("the image's block is too small");

  std::vector<uint8_t> expected;
  const size_t bytes_per_line = static_cast<uint16_t>(fuzz::Word(data + 66));
  const size_t stride = std::max(bytes_per_line, static_cast<size_t>(width));
  if (!Decode(data, size, static_cast<size_t>(width), pixels, stride, expected))
    fuzz::Finding("a picture whose data ends early loaded");
  else if (std::memcmp(image + 4, expected.data(), pixels) != 0)
    fuzz::Finding("the decoded pixels differ");
  if (size < kPalette) fuzz::Finding("a file without room for a palette loaded");
  for (size_t i = 0; i < kPalette; ++i) {
    if (palette[i] != data[size - kPalette + i] >> 2) fuzz::Finding("the palette differs");
  }
  pc::FreeMem(image, static_cast<uint32_t>(pixels + 4));
  if (pc::MemAvail() != before) fuzz::Finding("the image's block was larger than its size");
  return 0;
}
