// From a picture's colours to the kit's: at most 256 entries of 6-bit red,
// green and blue, and one index a pixel.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "imgconv/picture.h"
#include "kit/palette_block.h"

using KitPalette = std::array<uint8_t, kPaletteSize>;  // 6-bit values

// A picture in the kit's colours.
struct KitPicture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // W x H colour indices
  KitPalette palette{};
  std::string note;  // how its colours were made, for the console, or empty
};

// Alpha below this is a transparent pixel: colour 0, the kit's transparent one.
inline constexpr uint8_t kOpaqueAlpha = 128;

uint8_t ToSixBit(uint8_t value, SixBitRule rule);

// The kit's default palette table.
const KitPalette& DefaultKitPalette();

// The index of the palette colour nearest to c (sum of the squared
// differences of red, green and blue, the palette taken at 8 bits); of
// equally near colours the lowest index wins. Indices below first are not
// considered.
uint8_t NearestColour(const KitPalette& palette, Colour c, int first = 0);

// Every pixel mapped by nearest colour onto palette. Transparent pixels
// (alpha < 128) become colour 0, and no other pixel ever does: opaque ones
// take the nearest of entries 1 to 255.
KitPicture MapOntoPalette(const Picture& picture, const KitPalette& palette);

// The picture's own colours: an indexed picture keeps its indices and table;
// a true-colour one with at most 256 colours gets exactly those, otherwise
// libimagequant chooses 256. Transparent pixels become colour 0 (black) of
// their own. False only when the quantiser fails.
bool OwnColours(const Picture& picture, bool dither, KitPicture& out);

// Several pictures in one palette of their own colours: exactly theirs when
// all of them together have at most 256, otherwise reduced together from the
// histogram of all of them. Palette pictures count by their colours, not
// their indices. note says how. False only when the quantiser fails.
bool OwnColoursOfSet(const std::vector<Picture>& pictures, bool dither,
                     std::vector<KitPicture>& kits, std::string& note);

// An indexed picture's own indices and colours, taking its pixels over; a
// transparent entry that pixels use moves to 0 (MoveTransparentToZero).
KitPicture KeepIndexed(Picture&& picture);

// The mean over the opaque pixels of the absolute differences of red, green
// and blue between the picture and what the kit shows (8-bit units).
double MeanError(const Picture& picture, const KitPicture& kit);
