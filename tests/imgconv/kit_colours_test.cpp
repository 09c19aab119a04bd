// Nearest-colour mapping onto a given palette, and the kit's 6-bit values.
#include "imgconv/kit_colours.h"

#include <gtest/gtest.h>

namespace {

KitPalette PaletteOf(std::initializer_list<std::array<uint8_t, 3>> entries) {
  KitPalette palette{};
  palette.fill(63);  // entries not given: white
  size_t i = 0;
  for (const auto& e : entries) {
    palette[3 * i] = e[0];
    palette[3 * i + 1] = e[1];
    palette[3 * i + 2] = e[2];
    ++i;
  }
  return palette;
}

TEST(NearestColour, TakesTheClosestAndOfEquallyCloseTheLowestIndex) {
  // At 8 bits: 0 -> 0, 42 -> 170, 63 -> 255.
  const KitPalette palette = PaletteOf({{0, 0, 0}, {42, 0, 0}, {0, 42, 0}, {42, 0, 0}, {0, 0, 42}});
  const struct {
    const char* what;
    Colour colour;
    int first;
    int index;
  } cases[] = {
      {"exact", {170, 0, 0, 255}, 0, 1},
      {"the same colour twice: the lower index", {168, 2, 0, 255}, 0, 1},
      {"halfway between black and blue: black, the lower index", {0, 0, 85, 255}, 0, 0},
      {"equally far from red and green: red, the lower index", {170, 170, 0, 255}, 0, 1},
      {"nearer green", {80, 90, 0, 255}, 0, 2},
      {"white entries past the given ones", {250, 250, 250, 255}, 0, 5},
      {"colour 0 left out when asked: red, green and blue equally near", {0, 0, 0, 255}, 1, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NearestColour(palette, c.colour, c.first), c.index) << c.what;
  }
}

TEST(NearestColour, ReadsOnlyTheLowSixBitsAsTheDacDoes) {
  KitPalette palette = PaletteOf({{0, 0, 0}, {42, 42, 42}});
  palette[0] = 64 + 63;  // acts as 63
  EXPECT_EQ(vek2::EightBit(palette[0]), 255);
  EXPECT_EQ(NearestColour(palette, {255, 0, 0, 255}), 0);
}

TEST(SixBits, RoundOrShiftAndBack) {
  const struct {
    uint8_t value;
    uint8_t rounded, shifted;
  } cases[] = {{0, 0, 0}, {2, 0, 0}, {3, 1, 0}, {128, 32, 32}, {130, 32, 32}, {253, 63, 63}, {251, 62, 62}, {255, 63, 63}};
  for (const auto& c : cases) {
    EXPECT_EQ(ToSixBit(c.value, SixBitRule::kRound), c.rounded) << int{c.value};
    EXPECT_EQ(ToSixBit(c.value, SixBitRule::kShift), c.shifted) << int{c.value};
  }
  // Every 6-bit value survives the way out to 8 bits and back in.
  for (int v = 0; v < 64; ++v) {
    EXPECT_EQ(ToSixBit(vek2::EightBit(static_cast<uint8_t>(v)), SixBitRule::kRound), v);
    EXPECT_EQ(ToSixBit(vek2::EightBit(static_cast<uint8_t>(v)), SixBitRule::kShift), v);
  }
}

TEST(MapOntoPalette, TransparentPixelsAloneGetColourZero) {
  const KitPalette palette = PaletteOf({{0, 0, 0}, {1, 1, 1}, {63, 0, 0}});
  Picture p;
  p.width = 3;
  p.height = 1;
  p.pixels = {0, 0, 0, 255, /**/ 9, 9, 9, 10, /**/ 250, 0, 0, 200};
  EXPECT_EQ(MapOntoPalette(p, palette).pixels, (std::vector<uint8_t>{1, 0, 2}));
  p.pixels[7] = 128;  // now opaque: black may be colour 0 again
  EXPECT_EQ(MapOntoPalette(p, palette).pixels, (std::vector<uint8_t>{0, 1, 2}));
}

}  // namespace
