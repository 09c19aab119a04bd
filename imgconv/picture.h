// A picture as a reader hands it over: indexed (one byte a pixel into a
// colour table) or true colour (red, green, blue, alpha a pixel), 8 bits a
// value, in the converter's own memory, of any size up to the readers' limit.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "kit/image_block.h"

struct Colour {
  uint8_t r = 0, g = 0, b = 0, a = 255;
  bool operator==(const Colour&) const = default;
};

// How the picture's 8-bit values become the palette file's 6-bit ones.
enum class SixBitRule {
  kShift,  // value >> 2, as PCX pictures have always been converted
  kRound,  // the nearest of 0..63: (value x 63 + 127) / 255
};

struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  bool indexed = false;
  std::vector<uint8_t> pixels;  // W x H bytes, or W x H x 4 (r, g, b, a)
  std::vector<Colour> colours;  // the table of an indexed picture (<= 256)
  SixBitRule six_bit = SixBitRule::kRound;
  std::string kind;  // what it is, for the console: "PNG, 8-bit palette"
};

inline constexpr int32_t kMaxSheetSide = 4096;  // --tiles takes sheets up to this

// The largest picture a reader may hand over.
struct PictureLimits {
  int32_t max_side = kMaxSheetSide;
  int64_t max_pixels = vek2::kMaxImagePixels;  // a kit image
  // The caller's own test of the size the header gives, before anything is
  // decoded: why it won't do, or nothing.
  std::function<std::optional<std::string>(int64_t width, int64_t height)> fits;
};

// Why a picture isn't accepted, in the user's words, or nothing when its
// size is within the limits.
std::optional<std::string> SizeProblem(int64_t width, int64_t height, const PictureLimits& limits);

// The outcome of reading a picture: the picture, or why there is none.
struct PictureRead {
  std::optional<Picture> picture;
  std::string problem;  // set when there is no picture
  std::vector<std::string> warnings;  // lines to show when there is one
};
