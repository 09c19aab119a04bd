// The built-in font, glyph for glyph, against a copy of its table kept
// here: each glyph drawn must ink exactly its rows, and measure its size.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "kit/text.h"
#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

// Checks the built-in font against a table of expected glyphs held as rows of bits. Glyphs with
// ink are drawn one at a time on a cleared screen, and the pixels found there are compared with
// those the table's bits predict. The blank codes have no rows in the table, so their sizes are
// worked out in their own test. The last test draws nothing: it fills the font record and looks at
// its cells directly.
struct Glyph {
  int code;
  // May be more than the ink needs: code 61 is 4 wide, while its rows of E0 ink only 3 columns.
  int width;
  int height;
  const char* rows;  // hexadecimal, top row first, top bit leftmost
};

// Holds code 31 and then 33 to 127. The other codes from 1 to 32 are blank and belong to the test
// of blank codes. A row such as A0 is 1010 0000 in bits, so it inks columns 0 and 2.
const Glyph kTable[] = {
    {31, 8, 8, "FF FF FF FF FF FF FF FF"},
    {33, 1, 6, "80 80 80 00 80 00"},
    {34, 3, 5, "A0 A0 00 00 00"},
    {35, 5, 5, "50 F8 50 F8 50"},
    {36, 3, 5, "40 60 C0 60 C0"},
    {37, 3, 5, "A0 20 40 80 A0"},
    {38, 4, 5, "40 A0 40 A0 50"},
    {39, 2, 5, "40 40 80 00 00"},
    {40, 2, 5, "40 80 80 80 40"},
    {41, 2, 5, "80 40 40 40 80"},
    {42, 5, 5, "90 60 F0 60 90"},
    {43, 3, 5, "00 40 E0 40 00"},
    {44, 3, 6, "00 00 00 00 40 80"},
    {45, 3, 5, "00 00 E0 00 00"},
    {46, 1, 5, "00 00 00 00 80"},
    {47, 3, 5, "20 20 40 80 80"},
    {48, 3, 5, "E0 A0 A0 A0 E0"},
    {49, 3, 5, "40 C0 40 40 E0"},
    {50, 3, 5, "E0 20 E0 80 E0"},
    {51, 3, 5, "E0 20 60 20 E0"},
    {52, 3, 5, "A0 A0 E0 20 20"},
    {53, 3, 5, "E0 80 E0 20 E0"},
    {54, 3, 5, "E0 80 E0 A0 E0"},
    {55, 3, 5, "E0 20 20 20 20"},
    {56, 3, 5, "E0 A0 E0 A0 E0"},
    {57, 3, 5, "E0 A0 E0 20 E0"},
    {58, 1, 5, "00 80 00 80 00"},
    {59, 2, 6, "00 00 40 00 40 80"},
    {60, 3, 5, "20 40 80 40 20"},
    {61, 4, 5, "00 E0 00 E0 00"},
    {62, 3, 5, "80 40 20 40 80"},
    {63, 3, 5, "E0 20 60 00 40"},
    {64, 4, 5, "60 90 B0 80 70"},
    {65, 3, 5, "40 A0 E0 A0 A0"},
    {66, 3, 5, "C0 A0 C0 A0 C0"},
    {67, 3, 5, "60 80 80 80 60"},
    {68, 3, 5, "C0 A0 A0 A0 C0"},
    {69, 3, 5, "E0 80 C0 80 E0"},
    {70, 3, 5, "E0 80 C0 80 80"},
    {71, 3, 5, "60 80 A0 A0 60"},
    {72, 3, 5, "A0 A0 E0 A0 A0"},
    {73, 1, 5, "80 80 80 80 80"},
    {74, 3, 5, "20 20 20 A0 40"},
    {75, 3, 5, "A0 A0 C0 A0 A0"},
    {76, 3, 5, "80 80 80 80 E0"},
    {77, 5, 5, "88 D8 A8 88 88"},
    {78, 4, 5, "90 D0 B0 90 90"},
    {79, 3, 5, "40 A0 A0 A0 40"},
    {80, 3, 5, "C0 A0 C0 80 80"},
    {81, 4, 5, "60 90 90 A0 50"},
    {82, 3, 5, "C0 A0 C0 A0 A0"},
    {83, 3, 5, "60 80 40 20 C0"},
    {84, 3, 5, "E0 40 40 40 40"},
    {85, 3, 5, "A0 A0 A0 A0 E0"},
    {86, 3, 5, "A0 A0 A0 A0 40"},
    {87, 5, 5, "88 88 A8 D8 88"},
    {88, 3, 5, "A0 A0 40 A0 A0"},
    {89, 3, 5, "A0 A0 40 40 40"},
    {90, 3, 5, "E0 20 40 80 E0"},
    {91, 2, 5, "C0 80 80 80 C0"},
    {92, 3, 5, "80 80 40 20 20"},
    {93, 2, 5, "C0 40 40 40 C0"},
    {94, 3, 5, "40 A0 00 00 00"},
    {95, 3, 5, "00 00 00 00 E0"},
    {96, 3, 5, "40 40 20 00 00"},
    {97, 3, 5, "00 40 A0 E0 A0"},
    {98, 3, 5, "00 C0 C0 A0 E0"},
    {99, 3, 5, "00 60 80 80 60"},
    {100, 3, 5, "00 C0 A0 A0 C0"},
    {101, 3, 5, "00 E0 C0 80 E0"},
    {102, 3, 5, "00 E0 80 C0 80"},
    {103, 3, 5, "00 60 80 A0 60"},
    {104, 3, 5, "00 A0 A0 E0 A0"},
    {105, 1, 5, "00 80 80 80 80"},
    {106, 3, 5, "00 20 20 A0 40"},
    {107, 3, 5, "00 A0 C0 A0 A0"},
    {108, 3, 5, "00 80 80 80 E0"},
    {109, 5, 5, "00 88 D8 A8 88"},
    {110, 4, 5, "00 90 D0 B0 90"},
    {111, 3, 5, "00 40 A0 A0 40"},
    {112, 3, 5, "00 C0 A0 C0 80"},
    {113, 3, 5, "00 40 A0 C0 60"},
    {114, 3, 5, "00 C0 A0 C0 A0"},
    {115, 3, 5, "00 60 80 60 C0"},
    {116, 3, 5, "00 E0 40 40 40"},
    {117, 3, 5, "00 A0 A0 A0 E0"},
    {118, 3, 5, "00 A0 A0 A0 40"},
    {119, 5, 5, "00 88 A8 D8 88"},
    {120, 3, 5, "00 A0 40 A0 A0"},
    {121, 3, 5, "00 A0 A0 40 40"},
    {122, 2, 5, "00 C0 40 80 C0"},
    {123, 4, 5, "60 40 80 40 60"},
    {124, 1, 5, "80 80 00 80 80"},
    {125, 3, 5, "C0 40 20 40 C0"},
    {126, 5, 5, "68 B0 00 00 00"},
    {127, 8, 8, "10 38 6C C6 C6 C6 FE 00"},
};

// Splits at spaces and reads each piece in base 16, so "40 A0" gives 64 and 160. The number of
// pieces is the glyph's height, which the caller checks; a piece that doesn't start as a number
// makes stoi throw.
std::vector<int> Rows(const char* hex) {
  std::istringstream in(hex);
  std::vector<int> rows;
  for (std::string row; in >> row;) rows.push_back(std::stoi(row, nullptr, 16));
  return rows;
}

using FontTest = kit_test::DrawingTest;

TEST_F(FontTest, EveryGlyphInksItsRowsInTheColourAsked) {
  for (const Glyph& glyph : kTable) {
    SCOPED_TRACE(glyph.code);
    // Every glyph is drawn at the same place, so ink left from the one before would be counted as
    // this one's.
    VekClear(0);
    VekWriteChar(10, 20, 5, static_cast<uint8_t>(glyph.code));
    std::vector<std::pair<int, int>> expected;
    const std::vector<int> rows = Rows(glyph.rows);
    // Guards the table itself: the loop below reads rows up to height, and a missing row would be
    // read past the vector's end.
    ASSERT_EQ(static_cast<int>(rows.size()), glyph.height);
    for (int y = 0; y < glyph.height; ++y) {
      // Runs over all 8 bits and not just the glyph's width, so a bit set beyond the width in the
      // table is expected on the screen as well.
      for (int x = 0; x < 8; ++x) {
        // 0x80 >> x picks column x from the left. For code 65 the second row, A0, gives the points
        // (10, 21) and (12, 21).
        if (rows[static_cast<size_t>(y)] & (0x80 >> x)) expected.emplace_back(10 + x, 20 + y);
      }
    }
    // The lists are compared in order, so expected is built row by row and left to right. Extra
    // ink fails as well as missing ink.
    EXPECT_EQ(InkedPixels(), expected);
    // The list holds positions only, so the colour asked for, 5, is checked here.
    for (const auto& [x, y] : expected) ASSERT_EQ(Pixel(x, y), 5);
    const std::string one(1, static_cast<char>(glyph.code));
    // A character measures one column more than its glyph, the gap before the next: code 65 is 3
    // wide and measures 4.
    EXPECT_EQ(VekTextWidth(one), glyph.width + 1);
    EXPECT_EQ(VekTextHeight(one), glyph.height);
  }
}

TEST_F(FontTest, TheBlankCodesHaveNoInkAndTheirOwnSizes) {
  for (int code = 1; code <= 32; ++code) {
    // Code 31 lies among the blanks but is a solid 8 x 8 block, which the table covers.
    if (code == 31) continue;
    SCOPED_TRACE(code);
    const bool wide = code == 9 || code == 13 || code == 17 || code == 18 || code == 25;
    // Code 32 is 3 wide, the five codes above are 6 and the rest 5, so they measure 4, 7 and 6
    // with the gap.
    const int width = code == 32 ? 3 : wide ? 6 : 5;
    const int height = code == 26 ? 6 : 5;
    VekClear(0);
    VekWriteChar(10, 20, 5, static_cast<uint8_t>(code));
    // Without this a blank drawn as a box or a stray dot would pass, since the sizes alone don't
    // show it.
    EXPECT_TRUE(InkedPixels().empty());
    const std::string one(1, static_cast<char>(code));
    EXPECT_EQ(VekTextWidth(one), width + 1);
    EXPECT_EQ(VekTextHeight(one), height);
  }
}

TEST(FontRecord, CellsAreEmptyOutsideTheGlyphAndColorModeIsOn) {
  // Called directly because this test has no drawing fixture; it reads the record and never the
  // screen.
  VekTextInit();
  EXPECT_TRUE(Font.ColorMode);
  for (int i = 0; i < kGlyphCount; ++i) {
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Cells are 8 x 8 for every glyph, indexed row first. A glyph 3 wide and 5 high must leave
        // columns 3 to 7 and rows 5 to 7 at zero.
        if (x >= Font.Widths[i] || y >= Font.Heights[i]) {
          ASSERT_EQ(Font.Cells[i][y][x], 0);
        }
        // A cell holds one pixel as 0 or 1, not a colour and not a row of packed bits like the
        // table's.
        ASSERT_LE(Font.Cells[i][y][x], 1);
      }
    }
  }
}

}  // namespace
