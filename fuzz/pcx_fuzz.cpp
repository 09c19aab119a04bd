// The PCX decoder IMGCONV reads with, and ShowPcxInfo, on any file. A
// picture that is read is checked against a plain decoding of the same
// bytes and the last 768 bytes as its colours.
#include <algorithm>
#include <cstring>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "fuzz/picture_checks.h"
#include "imgconv/pcx.h"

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
  if (!fuzz::Returns([&] { ShowPcxInfo(name); }))
    fuzz::Finding("ShowPcxInfo ended the program");
  const PictureRead read = DecodePcx(std::span(data, size), fuzz::kFuzzLimits);
  fuzz::CheckPictureRead(read);
  if (!read.picture) return 0;

  const Picture& picture = *read.picture;
  if (size < kHeader || data[0] != 10 || data[1] != 5)
    fuzz::Finding("a file that is no version 5 PCX was read");
  if (data[3] != 8 || data[65] != 1) fuzz::Finding("a picture of other than one plane of 8 bits was read");
  const int32_t width = static_cast<int16_t>(fuzz::Word(data + 8) - fuzz::Word(data + 4) + 1);
  const int32_t height = static_cast<int16_t>(fuzz::Word(data + 10) - fuzz::Word(data + 6) + 1);
  if (picture.width != width || picture.height != height)
    fuzz::Finding("the picture's size differs from the header");
  const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);

  std::vector<uint8_t> expected;
  const size_t bytes_per_line = static_cast<uint16_t>(fuzz::Word(data + 66));
  const size_t stride = std::max(bytes_per_line, static_cast<size_t>(width));
  if (!Decode(data, size, static_cast<size_t>(width), pixels, stride, expected))
    fuzz::Finding("a picture whose data ends early was read");
  else if (picture.pixels != expected)
    fuzz::Finding("the decoded pixels differ");
  if (size < kPalette || picture.colours.size() != 256) {
    fuzz::Finding("a file without room for a palette was read");
    return 0;
  }
  for (size_t i = 0; i < 256; ++i) {
    const uint8_t* colour = data + size - kPalette + 3 * i;
    if (picture.colours[i] != Colour{colour[0], colour[1], colour[2], 255})
      fuzz::Finding("the palette differs");
  }
  return 0;
}
