// Nearest-colour mapping onto a given palette, and the kit's 6-bit values.
#include "imgconv/kit_colours.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "imgconv/transparency.h"

namespace {

// Builds small palettes and pictures whose contents can be worked out by hand, then compares the
// chosen palette indices and 6-bit values with fixed answers. PaletteOf places the given colours
// from index 0 up and leaves the rest white, and its palettes go to NearestColour directly or to
// MapOntoPalette for whole pictures. Indexed makes pictures that already carry a palette, which
// KeepIndexed has to renumber so that transparency ends up at index 0. Palette bytes are 6-bit
// values, while the colours looked up are 8-bit, so the expectations depend on both scales.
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
    // The lowest index the search may return. With 1, black can't take its exact match at 0;
    // entries 1, 2 and 4 are each 170 away in one channel, so 1 wins as the lowest.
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
  // The byte is 127, whose low six bits are 63, so entry 0 shows as pure red and matches the
  // colour looked up below exactly.
  palette[0] = 64 + 63;  // acts as 63
  EXPECT_EQ(vek2::EightBit(palette[0]), 255);
  EXPECT_EQ(NearestColour(palette, {255, 0, 0, 255}), 0);
}

TEST(SixBits, RoundOrShiftAndBack) {
  const struct {
    uint8_t value;
    // The two rules part at 3: scaled by 63/255 it is 0.74 and rounds to 1, while 3 >> 2 is 0.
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
  // Four bytes a pixel, alpha last. The first pixel is opaque black and matches entry 0 exactly,
  // yet must get 1, because index 0 is kept for transparent pixels.
  p.pixels = {0, 0, 0, 255, /**/ 9, 9, 9, 10, /**/ 250, 0, 0, 200};
  EXPECT_EQ(MapOntoPalette(p, palette).pixels, (std::vector<uint8_t>{1, 0, 2}));
  // Byte 7 is the alpha of the second pixel: 4 * 1 + 3.
  p.pixels[7] = 128;  // now opaque: black still never takes colour 0
  EXPECT_EQ(MapOntoPalette(p, palette).pixels, (std::vector<uint8_t>{1, 1, 2}));
}

}  // namespace

namespace {

Picture Indexed(std::vector<uint8_t> pixels, std::vector<uint8_t> alphas) {
  Picture p;
  p.indexed = true;
  // The width has to be taken before pixels is moved from below; afterwards its size can't be
  // relied on.
  p.width = static_cast<int32_t>(pixels.size());
  p.height = 1;
  p.pixels = std::move(pixels);
  for (size_t i = 0; i < alphas.size(); ++i) {
    // Red is ten times the index, so a test can tell from a colour which entry it came from.
    p.colours.push_back({static_cast<uint8_t>(10 * i), 0, 0, alphas[i]});
  }
  return p;
}

// A palette picture's transparent entry moves to 0 with its pixels; every
// opaque pixel keeps its colour.
TEST(KeepIndexed, MovesTheTransparentEntryToZero) {
  const struct {
    const char* what;
    std::vector<uint8_t> pixels, alphas;
    std::vector<uint8_t> kept;  // the indices afterwards
    // Shows which old entry landed at 0. With entries 2 and 3 transparent, entry 2 changes places
    // with entry 0, so red becomes 20, old index 0 becomes 2, and pixels of 2 and 3 both become 0.
    uint8_t red_of_zero;        // the colour entry 0 holds afterwards (10 x old index)
  } cases[] = {
      {"entry 1 transparent", {0, 1, 2, 1}, {255, 0, 255}, {1, 0, 2, 0}, 10},
      {"already at 0", {0, 1, 2}, {0, 255, 255}, {0, 1, 2}, 0},
      {"no transparent entry", {0, 1, 2}, {255, 255, 255}, {0, 1, 2}, 0},
      {"transparent but unused", {0, 2}, {255, 0, 255}, {0, 2}, 0},
      {"two transparent entries: both become 0", {3, 0, 2, 1}, {255, 255, 100, 0}, {0, 2, 0, 1}, 20},
      {"alpha 128 is opaque", {0, 1}, {255, 128}, {0, 1}, 0},
  };
  for (const auto& c : cases) {
    const KitPicture kit = KeepIndexed(Indexed(c.pixels, c.alphas));
    EXPECT_EQ(kit.pixels, c.kept) << c.what;
    EXPECT_EQ(kit.palette[0], ToSixBit(c.red_of_zero, SixBitRule::kRound)) << c.what;
    // Each opaque pixel shows the colour it had.
    for (size_t i = 0; i < c.pixels.size(); ++i) {
      // Transparent pixels may lose their colour: one of old index 3 (red 30) now points to entry
      // 0, which holds red 20.
      if (c.alphas[c.pixels[i]] < kOpaqueAlpha) continue;
      EXPECT_EQ(kit.palette[3 * size_t{kit.pixels[i]}],
                ToSixBit(static_cast<uint8_t>(10 * c.pixels[i]), SixBitRule::kRound))
          << c.what << " pixel " << i;
    }
  }
}

}  // namespace
