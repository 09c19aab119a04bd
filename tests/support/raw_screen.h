// A screen captured with the input script's raw command: the 64000 bytes of
// display memory, then the DAC's 768 six-bit values.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <vector>

namespace vek2_test {

struct RawScreen {
  std::vector<uint8_t> pixels;  // 320 x 200, row by row
  std::vector<uint8_t> dac;     // red, green, blue of each colour

  bool loaded() const { return pixels.size() == 64000 && dac.size() == 768; }
  uint8_t At(int x, int y) const { return pixels.at(static_cast<size_t>(y * 320 + x)); }
  std::array<int, 3> Colour(int index) const {
    const auto at = static_cast<size_t>(3 * index);
    return {dac[at], dac[at + 1], dac[at + 2]};
  }
  // Pixels of a colour in columns x1..x2 and rows y1..y2.
  int Count(uint8_t colour, int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 199) const;
};

// The capture in file; empty when the file isn't one.
RawScreen ReadRawScreen(const std::filesystem::path& file);

}  // namespace vek2_test
