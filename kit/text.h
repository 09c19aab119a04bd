// The VEK2 text writer: short texts in the built-in proportional font, drawn
// as small transparent images into the selected page.
#pragma once

#include <cstdint>
#include <string>

constexpr int kGlyphCount = 127;  // codes 1..127

struct VekFont {
  uint8_t Cells[kGlyphCount][8][8];  // one byte a pixel: 0 background, 1 ink
  uint8_t Widths[kGlyphCount];
  uint8_t Heights[kGlyphCount];
  bool ColorMode;  // true: ink in the caller's colour; false: glyph bytes as colours
};

extern VekFont Font;  // filled from the built-in font at start-up

void VekTextInit();  // copies the built-in font into Font (done at start-up)

void VekWriteChar(int16_t x, int16_t y, uint8_t colour, uint8_t character);
void VekWriteText(int16_t x, int16_t y, uint8_t colour, const std::string& text);
void VekWriteShadowed(int16_t x, int16_t y, uint8_t colour, uint8_t shadow, const std::string& text);
void VekWriteCentered(int16_t y, uint8_t colour, const std::string& text);
void VekWriteShadowedCentered(int16_t y, uint8_t colour, uint8_t shadow, const std::string& text);
uint16_t VekTextWidth(const std::string& text);
uint8_t VekTextHeight(const std::string& text);
