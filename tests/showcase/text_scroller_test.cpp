/*
 * Checks how the scroller stores its texts and where it draws them, down to the single column. The
 * step tests put one solid block on a cleared page, call Step and read back one row of page 1,
 * listing the columns that hold the text's colour and its shadow's. Step draws at the current X
 * and then moves one column left.
 */
#include "showcase/text_scroller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "page_fixture.h"

namespace showcase_test {
namespace {

// Code 31 is a solid 8 x 8 block and measures 9 with its spacing column, so
// every column of the text shows whether it was drawn.
const std::string kBlock = "\x1f";
constexpr int kRow = 50;
constexpr int kInkRow = kRow + 3;  // a row inside the glyph and its shadow

std::vector<int> ColumnsOf(uint8_t colour) {
  std::vector<int> columns;
  for (int x = 0; x < 320; ++x) {
    if (Pages[1][kInkRow * 320 + x] == colour) columns.push_back(x);
  }
  return columns;
}

std::vector<int> Range(int first, int last) {
  std::vector<int> columns;
  for (int x = first; x <= last; ++x) columns.push_back(x);
  return columns;
}

std::vector<int> Join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(TextScrollerTest, InitEmptiesAndAddLineKeepsFiftyTextsOf255Characters) {
  TextScroller scroller;
  // Odd values go in first, so the checks fail if Init leaves a field alone.
  scroller.Count = 7;
  scroller.X = -3;
  scroller.Y = 40;
  scroller.Init();
  EXPECT_EQ(scroller.Count, 0);
  EXPECT_EQ(scroller.X, 320);
  EXPECT_EQ(scroller.Y, 5);

  scroller.AddLine("first");
  scroller.AddLine(std::string(300, 'x'));
  EXPECT_EQ(scroller.Count, 2);
  EXPECT_EQ(scroller.Lines[0], "first");
  EXPECT_EQ(scroller.Lines[1], std::string(255, 'x'));

  // With the two texts above this makes 60 attempts, and those past the capacity must be dropped
  // without harm to the count.
  for (int n = 2; n < 60; ++n) scroller.AddLine("more");
  EXPECT_EQ(scroller.Count, kScrollerCapacity);
}

class TextScrollerStepTest : public PageTest {};

struct StepCase {
  const char* name;
  int32_t x;
  int texts;
  std::vector<int> text_columns;    // colour 15 on the ink row
  std::vector<int> shadow_columns;  // colour 8 left showing on that row
};

TEST_F(TextScrollerStepTest, DrawsTextsThatTouchThePageEightPixelsApart) {
  // The shadow lies one column right of the block, which covers all but its last column: a block
  // on 0 to 7 leaves only column 8 showing. The second text starts at 9 + 8 = 17, so X = -17 puts
  // it on column 0.
  const StepCase cases[] = {
      {"right of the page", 320, 1, {}, {}},
      {"left edge on the last column", 319, 1, {319}, {}},
      {"last column on column 0", -7, 1, {0}, {1}},
      {"only the shadow's last column left", -8, 1, {}, {0}},
      {"two texts apart by w + 8", 0, 2, Join(Range(0, 7), Range(17, 24)), {8, 25}},
      {"second text after one off the page", -17, 2, Range(0, 7), {8}},
      {"beyond 16 bits on the right", 65536 + 5, 1, {}, {}},
      {"beyond 16 bits on the left", -65536 + 5, 1, {}, {}},
  };
  for (const StepCase& c : cases) {
    SCOPED_TRACE(c.name);
    VekClear(0);
    TextScroller scroller;
    scroller.Init();
    for (int n = 0; n < c.texts; ++n) scroller.AddLine(kBlock);
    // Cut to 16 bits, 65536 + 5 would become 5 and wrongly bring the text onto the page.
    scroller.X = c.x;
    scroller.Y = kRow;
    scroller.Step();
    EXPECT_EQ(ColumnsOf(15), c.text_columns);
    EXPECT_EQ(ColumnsOf(8), c.shadow_columns);
    EXPECT_EQ(scroller.X, c.x - 1);
  }
}

TEST_F(TextScrollerStepTest, FirstTextReachesColumn319OneCallAfterInit) {
  TextScroller scroller;
  scroller.Init();
  scroller.AddLine(kBlock);
  scroller.Y = kRow;
  scroller.Step();
  // The first step draws at column 320, one past the page's last column.
  EXPECT_TRUE(ColumnsOf(15).empty());
  scroller.Step();
  EXPECT_EQ(ColumnsOf(15), std::vector<int>{319});
}

}  // namespace
}  // namespace showcase_test
