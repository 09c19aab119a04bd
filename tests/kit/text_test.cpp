// Writing and measuring texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kit/text.h"
#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

using Points = std::vector<std::pair<int, int>>;

// "0" is E0 A0 A0 A0 E0: a ring of 12 pixels in a 3 x 5 cell.
Points Zero(int x, int y) {
  // The leftmost pixel is the top bit: 0xA0 is 1010 0000, which inks columns 0 and 2 and leaves
  // column 1 open. The points come out row by row, already in page order.
  Points points;
  const int rows[5] = {0xE0, 0xA0, 0xA0, 0xA0, 0xE0};
  for (int r = 0; r < 5; ++r) {
    for (int c = 0; c < 3; ++c) {
      if (rows[r] & (0x80 >> c)) points.emplace_back(x + c, y + r);
    }
  }
  return points;
}

// Sorts by row first and column second. The tests compare whole vectors, so the expected points
// must stand in the same order as those read from the page.
Points InPageOrder(Points points) {
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
  });
  return points;
}

// Glyphs may overlap, but an inked pixel is counted once. Sorting has to come first because
// std::unique only drops equal neighbours.
Points Joined(std::initializer_list<Points> parts) {
  Points all;
  for (const Points& part : parts) all.insert(all.end(), part.begin(), part.end());
  all = InPageOrder(all);
  all.erase(std::unique(all.begin(), all.end()), all.end());
  return all;
}

class TextTest : public kit_test::DrawingTest {};

TEST(VekTextWidth, CountsASpacingColumnAfterEveryCharacter) {
  VekTextInit();
  // "AB" is (3 + 1) + (3 + 1) = 8, so the last character has its spacing column too. The string
  // with code 0 needs an explicit length, or it would end there, and "A\x80" is split from "B"
  // because B is a hex digit and would join the escape.
  const std::pair<std::string, int> cases[] = {
      {"", 0},
      {" ", 4},
      {"AB", 8},
      {"Star count: 1,950 !", 73},
      {std::string(255, '\x1F'), 255 * 9},
      {std::string("A\0B", 3), 8},      // code 0 measures nothing
      {"A\x80" "B\xFF", 8},             // nor do codes above 127
  };
  for (const auto& [text, width] : cases) EXPECT_EQ(VekTextWidth(text), width) << text;
}

TEST(VekTextHeight, IsTheTallestGlyph) {
  VekTextInit();
  // The result is a maximum and not a sum: in "a,b" the comma reaches one row below the letters
  // and makes it 6. Codes that have no glyph add nothing, so a text of only those has height 0,
  // like an empty one.
  const std::pair<std::string, int> cases[] = {
      {"lower case", 5}, {"a,b", 6},     {"a;b", 6},         {"x\x1F", 8},
      {"x\x7F", 8},      {"", 0},        {std::string("\0", 1), 0}, {"\xC8", 0},
  };
  for (const auto& [text, height] : cases) EXPECT_EQ(VekTextHeight(text), height) << text;
}

TEST_F(TextTest, WriteTextAdvancesByWidthPlusOne) {
  // The glyphs start at 10, then 10 + 4 = 14, then 14 + 2 = 16.
  VekWriteText(10, 20, 5, "0I0");  // 3 + 1, then 1 + 1
  Points expected = Joined({Zero(10, 20), Zero(16, 20), {{14, 20}, {14, 21}, {14, 22}, {14, 23}, {14, 24}}});
  EXPECT_EQ(InkedPixels(), expected);
}

TEST_F(TextTest, ShadowLiesUnderTheTextOnePixelRightAndDown) {
  VekWriteShadowed(10, 20, 15, 8, "0");
  EXPECT_EQ(InkedPixels(), Joined({Zero(10, 20), Zero(11, 21)}));
  const Points text = Zero(10, 20);
  for (const auto& [x, y] : Zero(11, 21)) {
    // The two rings cross: (12, 21) belongs to both and must keep the text colour 15, while (11,
    // 21) is shadow only and is 8. Drawing the shadow after the text would turn the shared pixels
    // to 8.
    const bool underText = std::find(text.begin(), text.end(), std::make_pair(x, y)) != text.end();
    EXPECT_EQ(Pixel(x, y), underText ? 15 : 8) << x << "," << y;
  }
  for (const auto& [x, y] : text) EXPECT_EQ(Pixel(x, y), 15) << x << "," << y;
}

TEST_F(TextTest, CenteringHalvesTheMeasuredWidth) {
  const std::string text = "Star count: 1,950 !";  // 73 pixels: starts at 160 - 36
  VekWriteCentered(190, 5, text);
  // The same text is written on page 2 at the column worked out by hand, then compared with the
  // centred one left on page 1.
  VekSelPage(2);
  VekClear(0);
  VekWriteText(124, 190, 5, text);
  const Points direct = InkedPixels();
  VekSelPage(1);
  EXPECT_EQ(InkedPixels(), direct);

  VekClear(0);
  VekWriteShadowedCentered(190, 15, 8, text);
  VekSelPage(2);
  VekClear(0);
  VekWriteShadowed(124, 190, 15, 8, text);
  // Whole pages are compared this time, because the inked positions alone would not tell text
  // colour from shadow colour.
  const std::vector<uint8_t> shadowed(CurrentPageBase, CurrentPageBase + kPageSize);
  VekSelPage(1);
  EXPECT_EQ(std::vector<uint8_t>(CurrentPageBase, CurrentPageBase + kPageSize), shadowed);
  // "S" begins with the row 60: ink at columns 125 and 126 of row 190, its
  // shadow at 126 and 127 of row 191.
  EXPECT_EQ(Pixel(124, 190), 0);
  EXPECT_EQ(Pixel(125, 190), 15);
  EXPECT_EQ(Pixel(127, 191), 8);
}

TEST_F(TextTest, ATextWiderThanThePageIsCentredFromANegativeColumn) {
  // 100 solid blocks measure 900: the text starts at 160 - 450 = -290, and
  // block k covers columns -290 + 9k to -283 + 9k of rows 40 to 47.
  VekWriteCentered(40, 5, std::string(100, '\x1F'));
  Points expected;
  for (int y = 40; y < 48; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Each block is eight inked columns and one of spacing. At x = 6, 296 % 9 = 8 is the gap; at
      // x = 7, 297 % 9 = 0 begins the next block.
      if ((x + 290) % 9 < 8) expected.emplace_back(x, y);
    }
  }
  EXPECT_EQ(InkedPixels(), expected);
}

TEST_F(TextTest, ATextOffThePageEdgesIsCutAtTheClip) {
  VekWriteText(-5, 20, 5, "00");  // first "0" at -5 is gone, second at -1 shows two columns
  Points cut;
  for (const auto& [x, y] : Zero(-1, 20)) {
    if (x >= 0) cut.emplace_back(x, y);
  }
  EXPECT_EQ(InkedPixels(), InPageOrder(cut));

  VekClear(0);
  // Both clip edges are inclusive. The "0" at 98 covers 98 to 100 and shows only column 100, the
  // one at 102 is whole, and the one at 106 lies just outside.
  VekSetClip(100, 0, 105, 199);
  VekWriteText(98, 20, 5, "000");  // at 98, 102 and 106
  Points inside;
  for (const auto& [x, y] : Joined({Zero(98, 20), Zero(102, 20), Zero(106, 20)})) {
    if (x >= 100 && x <= 105) inside.emplace_back(x, y);
  }
  EXPECT_EQ(InkedPixels(), inside);
}

TEST_F(TextTest, ColourZeroDrawsNothing) {
  // The page is filled with 7 so that ink drawn in colour 0 would show up as holes.
  VekClear(7);
  VekWriteText(10, 10, 0, "All ink #@\x1F\x7F");
  const std::vector<uint8_t> page(CurrentPageBase, CurrentPageBase + kPageSize);
  EXPECT_EQ(page, std::vector<uint8_t>(kPageSize, 7));
}

TEST_F(TextTest, WithoutColorModeTheGlyphBytesAreTheColours) {
  Font.ColorMode = false;
  VekWriteText(10, 20, 200, "0");
  // Font is shared state, so the mode goes back before the checks. The glyph bytes are 1 where
  // there is ink, hence colour 1 and not the 200 passed in.
  Font.ColorMode = true;
  EXPECT_EQ(InkedPixels(), Zero(10, 20));
  for (const auto& [x, y] : Zero(10, 20)) EXPECT_EQ(Pixel(x, y), 1);
}

TEST_F(TextTest, CodeZeroDrawsNothingAndTakesNoPlace) {
  // The explicit length keeps the text from ending at code 0, and the split literal keeps "\0" and
  // "0" from merging into one octal escape. The "0" lands at 10, so code 0 did not advance the
  // column.
  VekWriteText(10, 20, 5, std::string("\0" "0", 2));
  EXPECT_EQ(InkedPixels(), Zero(10, 20));
}

TEST_F(TextTest, ACodeAbove127EndsTheProgramAfterWhatCameBefore) {
  // The report frees the pages, so the drawing goes to a page of the test's
  // own: every routine draws through CurrentPageBase.
  std::vector<uint8_t> page(kPageSize, 0);
  CurrentPageBase = page.data();
  // Characters are checked as they are drawn, not beforehand: the zeros at 10 and 14 are on the
  // page, and the one after the bad code is not.
  const kit_test::Ending ending =
      kit_test::RunUntilExit([] { VekWriteText(10, 20, 5, "00\xC8" "0"); });
  kit_test::ExpectFatalReport(ending, "Programming error occured",
                              "Invalid character in one of the VekWriteXXX function.");
  Points drawn;
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (page[static_cast<size_t>(y * 320 + x)] != 0) drawn.emplace_back(x, y);
    }
  }
  EXPECT_EQ(drawn, Joined({Zero(10, 20), Zero(14, 20)}));
}

}  // namespace
