/*
 * Splits a capture file into pixels and DAC values, and counts pixels by colour. A file of any
 * length but 64768 bytes, or a missing one, gives a RawScreen whose loaded() is false.
 */
#include "raw_screen.h"

#include "temp_folder.h"

namespace vek2_test {

namespace {
constexpr size_t kDisplayBytes = 64000;
constexpr size_t kDacBytes = 768;
}  // namespace

// At throws std::out_of_range past the last pixel, so counting on an empty screen throws too.
int RawScreen::Count(uint8_t colour, int x1, int y1, int x2, int y2) const {
  int count = 0;
  for (int y = y1; y <= y2; ++y) {
    for (int x = x1; x <= x2; ++x) count += At(x, y) == colour ? 1 : 0;
  }
  return count;
}

RawScreen ReadRawScreen(const std::filesystem::path& file) {
  const std::vector<uint8_t> bytes = ReadBytes(file);
  RawScreen screen;
  if (bytes.size() != kDisplayBytes + kDacBytes) return screen;
  screen.pixels.assign(bytes.begin(), bytes.begin() + kDisplayBytes);
  screen.dac.assign(bytes.begin() + kDisplayBytes, bytes.end());
  return screen;
}

}  // namespace vek2_test
