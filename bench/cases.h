// The work every benchmark row does, in one place, so that the kit, the plain
// memory operations and Allegro are handed the very same coordinates.
#pragma once

#include <array>
#include <cstdint>

#include "kit/image_block.h"

namespace bench {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr int kPageBytes = kWidth * kHeight;

struct Rect {
  int16_t x1, y1, x2, y2;
};

constexpr Rect kFullClip{0, 0, kWidth - 1, kHeight - 1};
// The clip rectangle of the rows measured against Allegro: a border of 20
// columns and 10 rows is cut off, and every batch reaches into it.
constexpr Rect kPeerClip{20, 10, 299, 189};

constexpr int kSpriteSize = 16;
constexpr int kSpriteBytes = kSpriteSize * kSpriteSize + vek2::kImageHeaderSize;
constexpr int kFullImageBytes = kPageBytes + vek2::kImageHeaderSize;

constexpr uint8_t kColour = 4;
constexpr uint8_t kOutline = 15;
// Destinations are filled with this before a pixel comparison; no source
// picture and no drawing colour uses it, so every other byte was drawn.
constexpr uint8_t kUntouched = 0xEE;

// A small linear congruential generator: the batches are the same on every
// run and for every library.
class Sequence {
 public:
  explicit Sequence(uint32_t seed) : state_(seed) {}
  // Uniform enough on lo..hi inclusive.
  int16_t Next(int lo, int hi) {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<int16_t>(lo + static_cast<int>((state_ >> 8) % static_cast<uint32_t>(hi - lo + 1)));
  }

 private:
  uint32_t state_;
};

struct Point {
  int16_t x, y;
};

struct Segment {
  int16_t a, b, fixed;  // a..b along the line, fixed: the row or column
};

constexpr int kPixelBatch = 4096;
constexpr int kShortLineBatch = 1024;
constexpr int kBoxBatch = 64;
constexpr int kLineBatch = 70;  // the demonstration's seven lines of ten
constexpr int kSpriteBatch = 64;
constexpr int kSheetFrames = 4;  // a sheet of sprites side by side

// Pixels over the page and a margin around it: about two thirds fall inside
// the peer clip rectangle.
inline std::array<Point, kPixelBatch> Pixels() {
  std::array<Point, kPixelBatch> points{};
  Sequence random(1);
  for (Point& p : points) p = {random.Next(-20, 339), random.Next(-10, 209)};
  return points;
}

// Lines of 1 to 32 pixels anywhere around the page.
inline std::array<Segment, kShortLineBatch> ShortHLines() {
  std::array<Segment, kShortLineBatch> lines{};
  Sequence random(2);
  for (Segment& s : lines) {
    const int16_t a = random.Next(-32, 351);
    s = {a, static_cast<int16_t>(a + random.Next(0, 31)), random.Next(-10, 209)};
  }
  return lines;
}

// Boxes of 2 to 120 pixels a side, many crossing the clip rectangle's edges.
inline std::array<Rect, kBoxBatch> Boxes() {
  std::array<Rect, kBoxBatch> boxes{};
  Sequence random(3);
  for (Rect& r : boxes) {
    const int16_t x = random.Next(-60, 330);
    const int16_t y = random.Next(-60, 210);
    r = {x, y, static_cast<int16_t>(x + random.Next(1, 119)), static_cast<int16_t>(y + random.Next(1, 119))};
  }
  return boxes;
}

// Ends up to 6 pixels off the page, as the demonstration's bouncing lines.
inline std::array<Rect, kLineBatch> DemoLines() {
  std::array<Rect, kLineBatch> lines{};
  Sequence random(4);
  for (Rect& r : lines) {
    r = {random.Next(-6, 325), random.Next(-6, 205), random.Next(-6, 325), random.Next(-6, 205)};
  }
  return lines;
}

// Long lines whose ends lie far outside the page; most of each is clipped.
inline std::array<Rect, kLineBatch> LongLines() {
  std::array<Rect, kLineBatch> lines{};
  Sequence random(5);
  for (Rect& r : lines) {
    r = {random.Next(-300, -1), random.Next(-150, 350), random.Next(320, 620), random.Next(-150, 350)};
  }
  return lines;
}

// Sprite positions wholly inside the page.
inline std::array<Point, kSpriteBatch> SpritesInside() {
  std::array<Point, kSpriteBatch> points{};
  Sequence random(6);
  for (Point& p : points) p = {random.Next(0, kWidth - kSpriteSize), random.Next(0, kHeight - kSpriteSize)};
  return points;
}

// Sprite positions around the page; many are cut by the clip rectangle.
inline std::array<Point, kSpriteBatch> SpritesAround() {
  std::array<Point, kSpriteBatch> points{};
  Sequence random(7);
  for (Point& p : points) p = {random.Next(-12, 315), random.Next(-12, 195)};
  return points;
}

// The coordinates every row draws with, made once for the kit's side and the
// peer's alike.
inline const auto kPixels = Pixels();
inline const auto kShortLines = ShortHLines();
inline const auto kBoxes = Boxes();
inline const auto kDemoLines = DemoLines();
inline const auto kLongLines = LongLines();
inline const auto kInside = SpritesInside();
inline const auto kAround = SpritesAround();

// A picture with no 0 pixels and none of kUntouched.
inline uint8_t PatternPixel(int x, int y) { return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 200); }

// A sprite pixel: a ring of colour on a transparent (0) background.
inline uint8_t SpritePixel(int x, int y) {
  const int dx = 2 * x - (kSpriteSize - 1);
  const int dy = 2 * y - (kSpriteSize - 1);
  const int d = dx * dx + dy * dy;
  return (d >= 60 && d <= 200) ? static_cast<uint8_t>(32 + x + y) : 0;
}

// A sheet of kSheetFrames sprites side by side, each its own colours.
inline uint8_t SheetPixel(int x, int y) {
  const uint8_t ring = SpritePixel(x % kSpriteSize, y);
  return ring == 0 ? 0 : static_cast<uint8_t>(ring + 40 * (x / kSpriteSize));
}

// The colour table of the mapped rows: every colour moved along by 100.
inline uint8_t MappedColour(int colour) { return static_cast<uint8_t>((colour + 100) % 256); }

// A full-screen picture with transparent stripes, for masked drawing.
inline uint8_t MaskedPixel(int x, int y) { return ((x / 8 + y / 8) % 3 == 0) ? 0 : PatternPixel(x, y); }

}  // namespace bench
