// VekLoadPalette on any file: the first 768 bytes unchanged and nothing
// written around them, or the kit's fatal report for a file that is shorter.
#include <cstring>

#include "fuzz/fuzz_machine.h"
#include "kit/vek2.h"
#include "platform/heap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data, size, "INPUT.PAL");
  const uint32_t before = pc::MemAvail();
  // Guard bytes on both sides catch a reader that writes past the buffer.
  uint8_t buffer[kPaletteSize + 64];
  std::memset(buffer, 0x5A, sizeof buffer);
  uint8_t* palette = buffer + 32;
  bool loaded = false;
  const bool returned = fuzz::Returns([&] { loaded = VekLoadPalette(name, palette); });
  for (int i = 0; i < 32; ++i) {
    if (buffer[i] != 0x5A || buffer[32 + kPaletteSize + i] != 0x5A)
      fuzz::Finding("VekLoadPalette wrote outside the palette buffer");
  }
  if (size < kPaletteSize) {
    if (returned) fuzz::Finding("a short palette file was accepted");
    return 0;
  }
  if (!returned || !loaded) fuzz::Finding("a full palette file was refused");
  if (std::memcmp(palette, data, kPaletteSize) != 0) fuzz::Finding("the palette differs from the file");
  if (pc::MemAvail() != before) fuzz::Finding("loading a palette kept heap memory");
  return 0;
}
