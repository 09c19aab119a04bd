// How the screen is laid into a window: the picture's place, rows of even
// height, and the pointer always on the screen pixel drawn under it.
#include "platform/display/presentation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/display/scaler.h"
#include "platform/vga.h"

namespace {

using pc::display::Filter;
using pc::display::FitPicture;
using pc::display::Layout;
using pc::display::Scaler;
using pc::display::ScreenPointAt;
using pc::display::TapAt;

const char* Name(Filter filter) {
  return filter == Filter::sharp ? "sharp" : filter == Filter::integer ? "integer" : "nearest";
}

constexpr Filter kFilters[] = {Filter::sharp, Filter::integer, Filter::nearest};

TEST(PresentationTest, ThePictureFillsTheWindowAsTheFilterAllows) {
  struct Case {
    int width, height;
    Filter filter;
    bool aspect;
    // In the order left, top, width, height, in window pixels.
    Layout expected;
  };
  // At 4:3 a height of 600 allows 600 x 4 / 3 = 800 columns, so a window 1000 wide has (1000 -
  // 800) / 2 = 100 left over on each side. Without aspect the 320 x 200 screen keeps its own
  // shape, and 960 x 600 is 3 x 3. In the last case not even 1 x 1 fits, so the integer filter
  // falls back to a plain 4:3 fit, 200 x 150.
  const Case cases[] = {
      {960, 720, Filter::sharp, true, {0, 0, 960, 720}},
      {960, 720, Filter::nearest, true, {0, 0, 960, 720}},
      {1000, 600, Filter::sharp, true, {100, 0, 800, 600}},  // pillarboxed
      {1920, 1080, Filter::sharp, true, {240, 0, 1440, 1080}},
      {960, 800, Filter::integer, true, {0, 0, 960, 800}},   // 3 x 4: the nearest whole ratio to 1.2
      {1600, 1200, Filter::integer, true, {0, 0, 1600, 1200}},  // 5 x 6: exactly 4:3
      {1920, 1080, Filter::integer, true, {320, 40, 1280, 1000}},  // 4 x 5 fits, 5 x 6 doesn't
      {960, 720, Filter::integer, true, {0, 60, 960, 600}},  // 3 x 4 doesn't fit: 3 x 3
      {960, 720, Filter::integer, false, {0, 60, 960, 600}},
      {960, 600, Filter::sharp, false, {0, 0, 960, 600}},
      {300, 150, Filter::integer, true, {50, 0, 200, 150}},  // too small for whole factors
  };
  for (const Case& c : cases) {
    Layout layout = FitPicture(c.width, c.height, c.filter, c.aspect);
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " " + Name(c.filter));
    EXPECT_EQ(layout.left, c.expected.left);
    EXPECT_EQ(layout.top, c.expected.top);
    EXPECT_EQ(layout.width, c.expected.width);
    EXPECT_EQ(layout.height, c.expected.height);
  }
}

TEST(PresentationTest, WindowSizesForTheScaleHoldThePictureWhole) {
  int width = 0, height = 0;
  pc::display::WindowSizeFor(3, Filter::sharp, true, width, height);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 720);
  // At scale 3, 4:3 needs 3.6 host rows for a screen row, which gives the 720 above. The integer
  // filter takes the nearest whole number, 4, and so needs 4 x 200 = 800.
  pc::display::WindowSizeFor(3, Filter::integer, true, width, height);
  EXPECT_EQ(width, 960);
  EXPECT_EQ(height, 800);
  // With no aspect correction both directions use the scale as it is: 2 x 320 and 2 x 200.
  pc::display::WindowSizeFor(2, Filter::nearest, false, width, height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 400);
}

// Draws a screen whose every pixel holds its own row (or column, modulo
// 200) as its colour, with host colour i = i, and reads back what each host
// row (column) shows.
std::vector<uint32_t> Drawn(int width, int height, Filter filter, bool rows) {
  std::vector<uint8_t> screen(pc::kDisplaySize);
  for (int y = 0; y < pc::kScreenHeight; ++y) {
    for (int x = 0; x < pc::kScreenWidth; ++x) {
      // A pixel is one byte and can't hold columns up to 319, hence the modulo; the column test
      // has to compare modulo 200 too.
      screen[static_cast<size_t>(y * pc::kScreenWidth + x)] = static_cast<uint8_t>(rows ? y : x % 200);
    }
  }
  std::array<uint32_t, 256> colours;
  for (size_t i = 0; i < colours.size(); ++i) colours[i] = static_cast<uint32_t>(i);
  std::vector<uint32_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
  Scaler scaler;
  scaler.Configure(width, height, filter);
  // A null in place of the changed rows draws the whole picture. The last argument is the length
  // of a host row in bytes, at 4 bytes a pixel.
  scaler.Draw(screen.data(), colours.data(), nullptr, reinterpret_cast<uint8_t*>(picture.data()),
              width * 4);
  return picture;
}

// Whole and broken ratios to the 320 x 200 screen. In 333 x 211 a 4:3 picture is only about 281
// columns wide, fewer than the screen has, so shrinking is covered too.
const int kWindowSizes[][2] = {{960, 720}, {1000, 600}, {1920, 1080}, {640, 480}, {1280, 1024},
                               {333, 211}, {1600, 1200}, {961, 719}};

TEST(PresentationTest, ThePointerIsOnTheScreenPixelDrawnUnderIt) {
  for (const auto& size : kWindowSizes) {
    for (Filter filter : kFilters) {
      Layout layout = FitPicture(size[0], size[1], filter, true);
      SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]) + " " + Name(filter));
      std::vector<uint32_t> by_row = Drawn(layout.width, layout.height, filter, true);
      for (int y = 0; y < layout.height; ++y) {
        // One host column is enough here, as every pixel of a screen row has the same value.
        uint32_t shown = by_row[static_cast<size_t>(y * layout.width)] & 0xFF;
        // The drawn picture starts at its own (0, 0), but the pointer is given in window
        // coordinates, so the layout's offsets are added.
        int pointer = ScreenPointAt(layout, filter, layout.left + 1, layout.top + y).y;
        // A tap names the two screen rows that feed a host row; weight is the share of the second
        // in 256ths, and 0 means the first alone.
        pc::display::Tap tap = TapAt(y, layout.height, pc::kScreenHeight, filter);
        if (tap.weight == 0) {
          ASSERT_EQ(static_cast<int>(shown), pointer) << "host row " << y;
        } else {
          // A blended line: between its two rows, the pointer on the nearer.
          ASSERT_EQ(tap.second, tap.first + 1);
          ASSERT_TRUE(pointer == tap.first || pointer == tap.second) << "host row " << y;
          // At exactly 128 the two rows have equal shares and the pointer belongs to the first.
          ASSERT_EQ(pointer, tap.weight > 128 ? tap.second : tap.first) << "host row " << y;
        }
      }
      std::vector<uint32_t> by_column = Drawn(layout.width, layout.height, filter, false);
      for (int x = 0; x < layout.width; ++x) {
        // A blended column can't be checked by its value: a mix of columns 199 and 200, stored as
        // 199 and 0, names neither of them.
        if (TapAt(x, layout.width, pc::kScreenWidth, filter).weight != 0) continue;
        uint32_t shown = by_column[static_cast<size_t>(x)] & 0xFF;
        int pointer = ScreenPointAt(layout, filter, layout.left + x, layout.top).x;
        ASSERT_EQ(static_cast<int>(shown), pointer % 200) << "host column " << x;
      }
    }
  }
}

TEST(PresentationTest, BesideThePictureThePointerIsHeldAtItsEdge) {
  Layout layout = FitPicture(1000, 600, Filter::sharp, true);  // 100 columns of border each side
  // The picture covers window columns 100 to 899, so 20 lies left of it and 990 right of it, while
  // row -5 is above the window. Each coordinate is held in its own range, 0 to 319 and 0 to 199,
  // without moving the other.
  EXPECT_EQ(ScreenPointAt(layout, Filter::sharp, 20, 599).x, 0);
  EXPECT_EQ(ScreenPointAt(layout, Filter::sharp, 20, 599).y, 199);
  EXPECT_EQ(ScreenPointAt(layout, Filter::sharp, 990, -5).x, 319);
  EXPECT_EQ(ScreenPointAt(layout, Filter::sharp, 990, -5).y, 0);
}

// Host rows per screen row, not counting blended lines, and the blended
// lines between two screen rows.
struct RowHeights {
  // The fewest starts far above any real count, so the first row counted replaces it.
  int fewest = 1 << 30, most = 0, most_blended = 0;
};
// Takes only the number of host rows, since the tap of a row doesn't depend on the picture's
// width. A blended line is counted under the first of its two rows, so blended[r] holds the lines
// between rows r and r + 1.
RowHeights Heights(int host_rows, Filter filter) {
  std::vector<int> pure(pc::kScreenHeight), blended(pc::kScreenHeight);
  for (int y = 0; y < host_rows; ++y) {
    pc::display::Tap tap = TapAt(y, host_rows, pc::kScreenHeight, filter);
    // Both choices are vectors of the same type, so the conditional gives the vector itself and
    // the increment reaches it, not a copy.
    ++(tap.weight == 0 ? pure : blended)[static_cast<size_t>(tap.first)];
  }
  RowHeights heights;
  for (int r = 0; r < pc::kScreenHeight; ++r) {
    heights.fewest = std::min(heights.fewest, pure[static_cast<size_t>(r)]);
    heights.most = std::max(heights.most, pure[static_cast<size_t>(r)]);
    heights.most_blended = std::max(heights.most_blended, blended[static_cast<size_t>(r)]);
  }
  return heights;
}

TEST(PresentationTest, IntegerRowsAreAllOneHeightAndSharpOnesDifferByOneWithOneBlendedLine) {
  for (const auto& size : kWindowSizes) {
    SCOPED_TRACE(std::to_string(size[0]) + "x" + std::to_string(size[1]));
    Layout whole = FitPicture(size[0], size[1], Filter::integer, true);
    // Rows can be of one height only if the picture's height is a multiple of 200. The fallback
    // for small windows doesn't promise that: a 300 x 150 window gets 150 rows.
    if (whole.height % pc::kScreenHeight == 0) {
      RowHeights integer = Heights(whole.height, Filter::integer);
      EXPECT_EQ(integer.fewest, whole.height / pc::kScreenHeight);
      EXPECT_EQ(integer.most, integer.fewest);
    }
    Layout full = FitPicture(size[0], size[1], Filter::sharp, true);
    RowHeights sharp = Heights(full.height, Filter::sharp);
    // Equal rows are often impossible: 720 / 200 is 3.6. The fraction may cost a screen row one
    // host row more or less and one blended line, but no more than that.
    EXPECT_LE(sharp.most - sharp.fewest, 1);
    EXPECT_LE(sharp.most_blended, 1);
  }
  // Nearest at 720 rows (the full 4:3 size at scale 3): 4, 3, 4, 3, 4, 4, 3 ...
  RowHeights nearest = Heights(720, Filter::nearest);
  EXPECT_EQ(nearest.fewest, 3);
  EXPECT_EQ(nearest.most, 4);
}

TEST(PresentationTest, OnlyTheHostRowsOfChangedScreenRowsAreDrawn) {
  // Filled with colour 1, which isn't black, so that any host row drawn can be told from a cleared
  // one.
  std::vector<uint8_t> screen(pc::kDisplaySize, 1);
  std::array<uint32_t, 256> colours{};
  colours[1] = 0x111111;
  colours[2] = 0x222222;
  Scaler scaler;
  scaler.Configure(960, 720, Filter::sharp);
  std::vector<uint32_t> picture(960 * 720, 0);
  auto* target = reinterpret_cast<uint8_t*>(picture.data());
  scaler.Draw(screen.data(), colours.data(), nullptr, target, 960 * 4);
  // Wiping the picture between the two draws shows what the second one touches: rows it skips stay
  // 0, and rows it draws have 0x111111 in their first column.
  std::fill(picture.begin(), picture.end(), 0);
  screen[100 * 320 + 7] = 2;
  std::array<bool, 200> changed{};
  changed[100] = true;
  Scaler::Rows rows = scaler.Draw(screen.data(), colours.data(), changed.data(), target, 960 * 4);
  // Screen row 100 is host rows 360 to 363 (3.6 each), with a blended line
  // at most on either side.
  EXPECT_GE(rows.first, 359);
  EXPECT_LE(rows.first, 360);
  // Row 100 ends at 101 x 3.6 = 363.6, so host row 363 still belongs to it alone and the line
  // after it may be shared with row 101.
  EXPECT_GE(rows.last, 363);
  EXPECT_LE(rows.last, 365);
  for (int y = 0; y < 720; ++y) {
    pc::display::Tap tap = TapAt(y, 720, 200, Filter::sharp);
    // The second row counts as well: a line blended from rows 99 and 100 holds part of the changed
    // row and would be stale if it were skipped.
    bool shows_row = tap.first == 100 || tap.second == 100;
    bool drawn = picture[static_cast<size_t>(y * 960)] != 0;
    EXPECT_EQ(drawn, shows_row) << "host row " << y;
  }
  // Host row 361 lies well inside 360 to 363, and host column 7 x 3 = 21 is the first of the three
  // that show screen column 7, so the colour must arrive unmixed.
  EXPECT_EQ(picture[361 * 960 + 7 * 3], 0x222222u);
}

// Each host pixel worked out on its own from its column's and row's taps,
// channel by channel: the column's two screen pixels mixed in each screen
// row, then the row's two of those mixed.
uint32_t Mixed(uint32_t a, uint32_t b, int weight) {
  uint32_t out = 0;
  // Goes through all four bytes, the top one too, because the random colours of the test below
  // fill the whole 32 bits.
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t ca = (a >> shift) & 0xFF, cb = (b >> shift) & 0xFF;
    uint32_t w = static_cast<uint32_t>(weight);
    // The result is cut down, not rounded. For 16 and 32 at weight 64 it is (16 x 192 + 32 x 64) /
    // 256 = 20.
    out |= ((ca * (256 - w) + cb * w) / 256) << shift;
  }
  return out;
}
uint32_t Expected(const std::vector<uint8_t>& screen, const std::array<uint32_t, 256>& colours, int x, int y,
                  int width, int height, Filter filter) {
  pc::display::Tap column = TapAt(x, width, pc::kScreenWidth, filter);
  pc::display::Tap row = TapAt(y, height, pc::kScreenHeight, filter);
  auto in_row = [&](int r) {
    const uint8_t* line = screen.data() + r * pc::kScreenWidth;
    return Mixed(colours[line[column.first]], colours[line[column.second]], column.weight);
  };
  // Columns are mixed before rows. Each mix drops its fraction, so the other order could differ in
  // the last bit, and the test compares for equality.
  return Mixed(in_row(row.first), in_row(row.second), row.weight);
}

TEST(PresentationTest, EveryHostPixelIsItsTapsMixedAlsoWhenOnlyChangedRowsAreDrawn) {
  // A fixed seed, and the standard fixes what mt19937 yields for it, so a failure comes back with
  // the same pixels and colours.
  std::mt19937 random(7);
  std::vector<uint8_t> screen(pc::kDisplaySize);
  std::array<uint32_t, 256> colours;
  for (uint32_t& colour : colours) colour = static_cast<uint32_t>(random());
  for (Filter filter : kFilters) {
    for (const auto& size : kWindowSizes) {
      SCOPED_TRACE(std::string(Name(filter)) + " " + std::to_string(size[0]) + "x" + std::to_string(size[1]));
      Layout layout = FitPicture(size[0], size[1], filter, true);
      const int width = layout.width, height = layout.height;
      for (uint8_t& pixel : screen) pixel = static_cast<uint8_t>(random());
      Scaler scaler;
      scaler.Configure(width, height, filter);
      std::vector<uint32_t> picture(static_cast<size_t>(width) * static_cast<size_t>(height));
      auto* target = reinterpret_cast<uint8_t*>(picture.data());
      // Fills the whole picture first. The second draw goes into the same memory, so a row it
      // wrongly leaves out keeps its old pixels and is found below.
      scaler.Draw(screen.data(), colours.data(), nullptr, target, width * 4);
      // Then a few rows change, next to each other and alone, at the edges too.
      std::array<bool, pc::kScreenHeight> changed{};
      // A changed row also alters the blended lines it shares with unchanged neighbours, as row 57
      // does with 56 and 58. Rows 0 and 199 have a neighbour on one side only.
      for (int r : {0, 1, 2, 57, 120, 121, 199}) {
        changed[static_cast<size_t>(r)] = true;
        for (int x = 0; x < pc::kScreenWidth; ++x) {
          screen[static_cast<size_t>(r * pc::kScreenWidth + x)] = static_cast<uint8_t>(random());
        }
      }
      scaler.Draw(screen.data(), colours.data(), changed.data(), target, width * 4);
      // Both loops stop at the fifth wrong pixel, since a fault in the scaler could otherwise
      // report over a million of them for one window size.
      int wrong = 0;
      for (int y = 0; y < height && wrong < 5; ++y) {
        for (int x = 0; x < width && wrong < 5; ++x) {
          // Worked out from the screen as it is now for every host row, so rows the second draw
          // rightly left alone are checked along with those it drew.
          uint32_t expected = Expected(screen, colours, x, y, width, height, filter);
          uint32_t got = picture[static_cast<size_t>(y * width + x)];
          if (got != expected) {
            ADD_FAILURE() << "host pixel " << x << ", " << y << ": " << std::hex << got << " not " << expected;
            ++wrong;
          }
        }
      }
    }
  }
}

}  // namespace
