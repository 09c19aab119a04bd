// Pictures of the screen: an 8-bit indexed PNG whose palette is the DAC, and
// the raw bytes of display memory followed by the DAC.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace pc::display {

// A 6-bit DAC value as an 8-bit intensity.
constexpr uint8_t EightBit(uint8_t six_bit) {
  return static_cast<uint8_t>((six_bit * 255 + 31) / 63);
}

// pixels: 320 x 200 bytes; dac: 768 six-bit values. False when the file
// could not be written.
bool WriteIndexedPng(const std::string& path, const uint8_t* pixels, const uint8_t* dac);
bool WriteRawScreen(const std::string& path, const uint8_t* pixels, const uint8_t* dac);

// Any PNG of width x height 8-bit rows, stride bytes apart: with a DAC, rows
// of colour indices in its 256 colours; without (nullptr), rows of red,
// green, blue and an unused byte per pixel.
bool WritePng(const std::string& path, int width, int height, const uint8_t* dac, const uint8_t* rows,
              size_t stride);

}  // namespace pc::display
