// The text writer: every character becomes a small kit image, drawn
// transparently, so text is cut by the clip rectangle like any image.
#include <algorithm>

#include "kit/fatal.h"
#include "kit/font_data.h"
#include "kit/image_block.h"
#include "kit/text.h"
#include "kit/text_type.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

constexpr int kCellSize = 8;
constexpr int kSpacing = 1;  // one empty column after every character
constexpr int kScreenCentre = pc::kScreenWidth / 2;

// Font keeps one byte a pixel where the built-in glyphs keep one bit, so that drawing can use a
// byte as a colour directly when ColorMode is off.
VekFont UnpackedBuiltInFont() {
  VekFont font{};
  for (int i = 0; i < kGlyphCount; ++i) {
    const vek2::GlyphRows& glyph = vek2::kBuiltInFont[i];
    font.Widths[i] = glyph.width;
    font.Heights[i] = glyph.height;
    for (int row = 0; row < kCellSize; ++row) {
      for (int column = 0; column < kCellSize; ++column) {
        // Bit 7 is the leftmost column: a row byte of 0x81 gives ink in columns 0 and 7 only.
        font.Cells[i][row][column] = (glyph.rows[row] >> (7 - column)) & 1;
      }
    }
  }
  font.ColorMode = true;
  return font;
}

// The glyph of code c sits at index c - 1, so code 65 is entry 64; test here before indexing Font.
bool HasGlyph(uint8_t character) { return character >= 1 && character <= kGlyphCount; }

// Code 0 has no glyph, and codes above 127 have no size: both measure 0.
int Advance(uint8_t character) {
  return HasGlyph(character) ? Font.Widths[character - 1] + kSpacing : 0;
}

}  // namespace

VekFont Font = UnpackedBuiltInFont();

void VekTextInit() { Font = UnpackedBuiltInFont(); }

namespace {
// The built-in font at every power-on, as at start-up.
[[maybe_unused]] const bool kFontRegistered = pc::RegisterPowerOnReset(VekTextInit);
}  // namespace

// The range check has to come before the lookup, because Font's arrays end at code 127. The glyph
// is copied into an image on the stack for each call.
void VekWriteChar(int16_t x, int16_t y, uint8_t colour, uint8_t character) {
  vek2::RequireOpen("VekWriteChar");
  if (character > kGlyphCount) {
    vek2::FatalError(vek2::kProgrammingError,
                     "Invalid character in one of the VekWriteXXX function.");
  }
  if (character == 0) return;  // no glyph: draws nothing
  const int index = character - 1;
  const int width = Font.Widths[index];
  const int height = Font.Heights[index];
  // Room for one full 8 x 8 cell, so widths and heights put into Font must not exceed 8.
  uint8_t image[vek2::kImageHeaderSize + kCellSize * kCellSize];
  vek2::SetImageSize(image, static_cast<int16_t>(width), static_cast<int16_t>(height));
  uint8_t* pixel = vek2::ImagePixels(image);
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      // Pixels are packed width by height with no gap at the row's end, as an image block wants
      // them. With ColorMode off the caller's colour is ignored.
      const uint8_t ink = Font.Cells[index][row][column];
      *pixel++ = Font.ColorMode ? (ink != 0 ? colour : 0) : ink;
    }
  }
  VekPutImage(image, x, y, true);
}

// The pen moves by the same Advance that VekTextWidth adds up, so drawn and measured widths agree.
// A code above 127 measures 0 but still reaches VekWriteChar's error.
void VekWriteText(int16_t x, int16_t y, uint8_t colour, const std::string& text) {
  int pen = x;
  for (const char c : vek2::AsText(text)) {
    const auto character = static_cast<uint8_t>(c);
    VekWriteChar(static_cast<int16_t>(pen), y, colour, character);
    pen += Advance(character);
  }
}

void VekWriteShadowed(int16_t x, int16_t y, uint8_t colour, uint8_t shadow,
                      const std::string& text) {
  // The shadow goes first, so that the text covers it where the two overlap.
  VekWriteText(static_cast<int16_t>(x + 1), static_cast<int16_t>(y + 1), shadow, text);
  VekWriteText(x, y, colour, text);
}

// A width of 41 starts at 160 - 20 = 140. A text wider than the screen gets a negative start and
// loses both ends to the clip rectangle.
void VekWriteCentered(int16_t y, uint8_t colour, const std::string& text) {
  VekWriteText(static_cast<int16_t>(kScreenCentre - VekTextWidth(text) / 2), y, colour, text);
}

void VekWriteShadowedCentered(int16_t y, uint8_t colour, uint8_t shadow,
                              const std::string& text) {
  // The 1 is added outside the halving, which keeps the shadow exactly one column right of the
  // text for odd widths too: 161 - 20 = 141 against 140.
  VekWriteText(static_cast<int16_t>(kScreenCentre + 1 - VekTextWidth(text) / 2),
               static_cast<int16_t>(y + 1), shadow, text);
  VekWriteCentered(y, colour, text);
}

// The empty column after the last character counts as well; an empty text measures 0.
uint16_t VekTextWidth(const std::string& text) {
  int width = 0;
  for (const char c : vek2::AsText(text)) width += Advance(static_cast<uint8_t>(c));
  return static_cast<uint16_t>(width);
}

// The tallest glyph decides; a text without glyphs gives 0.
uint8_t VekTextHeight(const std::string& text) {
  uint8_t height = 0;
  for (const char c : vek2::AsText(text)) {
    const auto character = static_cast<uint8_t>(c);
    if (HasGlyph(character)) height = std::max(height, Font.Heights[character - 1]);
  }
  return height;
}
