// Maps made larger and smaller: the rule that moves the cells, and "R" in
// the editor with its undo step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_run.h"
#include "kit/map_file.h"
#include "tiledit/editor.h"
#include "tiledit/map_resize.h"

namespace {

using namespace tiledit_test;

// The shift is the change in size times the anchor's share: none at the left or top, half in the
// middle, all at the right or bottom. Halves round towards zero: 20 to 25 columns gives 5 / 2 = 2,
// and 15 to 10 rows gives -5 / 2 = -2, where rounding down would give -3. Both spellings of the
// centre are accepted.
TEST(MapResize, TheAnchorSaysHowFarTheCellsMove) {
  const struct {
    const char* name;
    int oldWidth, oldHeight, newWidth, newHeight;
    int columns, rows;
  } kCases[] = {
      {"top-left", 20, 15, 30, 10, 0, 0},     {"top", 20, 15, 30, 10, 5, 0},
      {"top-right", 20, 15, 30, 10, 10, 0},   {"left", 20, 15, 30, 10, 0, -2},
      {"centre", 20, 15, 25, 10, 2, -2},      {"center", 20, 15, 17, 18, -1, 1},
      {"right", 20, 15, 30, 10, 10, -2},      {"bottom-left", 20, 15, 30, 10, 0, -5},
      {"bottom", 20, 15, 30, 10, 5, -5},      {"bottom-right", 200, 200, 1, 1, -199, -199},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const std::optional<Anchor> anchor = AnchorNamed(c.name);
    ASSERT_TRUE(anchor);
    const CellShift shift = ShiftFor(*anchor, c.oldWidth, c.oldHeight, c.newWidth, c.newHeight);
    EXPECT_EQ(shift.Columns, c.columns);
    EXPECT_EQ(shift.Rows, c.rows);
  }
  EXPECT_FALSE(AnchorNamed("middle"));
  EXPECT_FALSE(AnchorNamed("Top"));
}

TEST(MapResize, CellsMovedOffTheGridAreGoneAndEmptyPlacesHoldTileZero) {
  // The target starts full of 9s, so a place that ShiftCells failed to write would be counted as
  // non-zero below.
  std::vector<uint8_t> from(vek2::kMapCellBytes), to(vek2::kMapCellBytes, 9);
  auto at = [](std::vector<uint8_t>& cells, int c, int r) -> uint8_t& {
    return cells[vek2::MapFile::CellIndex(c, r)];
  };
  at(from, 0, 0) = 1;
  at(from, 199, 199) = 2;
  at(from, 10, 20) = 3;
  // Three columns right and five rows up: (10, 20) lands on (13, 15).
  ShiftCells(from.data(), to.data(), {3, -5});
  EXPECT_EQ(at(to, 13, 15), 3);
  EXPECT_EQ(at(to, 3, 0), 0);  // (0, 0) went to row -5: off the grid
  EXPECT_EQ(at(to, 199, 194), 0);  // (199, 199) went to column 202
  int nonZero = 0;
  for (uint8_t cell : to) nonZero += cell != 0;
  EXPECT_EQ(nonZero, 1);
}

// Both numbers must be 1 to 200 with an 'x' or 'X' between them, and the text must hold nothing
// else, not even a leading space or a sign. Width and height are compared for accepted texts only.
TEST(MapResize, SizesAreWidthTimesHeightWithinTheGrid) {
  const struct {
    const char* text;
    bool ok;
    int width, height;
  } kCases[] = {{"30x15", true, 30, 15}, {"1X200", true, 1, 200}, {"0x5", false, 0, 0},
                {"201x5", false, 0, 0},  {"30x", false, 0, 0},    {"30*15", false, 0, 0},
                {"x15", false, 0, 0},    {"30x15x2", false, 0, 0}, {"-3x4", false, 0, 0},
                {" 3x4", false, 0, 0}};
  for (const auto& c : kCases) {
    int width = 0, height = 0;
    EXPECT_EQ(ParseMapSize(c.text, width, height), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(std::pair(width, height), std::pair(c.width, c.height)) << c.text;
    }
  }
}

constexpr int kTile = 8, kTiles = 5;

class ResizeInEditorTest : public ::testing::Test {
 protected:
  // Builds the 20 x 15 map anew on each call, so one case's resize doesn't carry over to the next.
  void Edit(const std::string& script) {
    StartEditorUnits(script);
    MakeTestMap(20, 15, kTile, kTile, kTiles);
    EditTestMap(folder_ / "MAP.VKM");
  }
  TempFolder folder_;
};

std::string Keys(const std::string& key, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += "key " + key + "\n";
  return out;
}
const std::string kUndo = CtrlKey('z'), kRedo = CtrlKey('y');
// Shift is released again at the end, so keys that follow in the script count as unshifted.
const std::string kShiftRight = "down lshift\nkey right\nup lshift\n";

// Up takes rows away and Down adds them: five times Up makes 15 rows 10. Left 25 times from 20
// columns stops at 1. Tab steps through the anchors, and eight presses get from the top left to
// the bottom right, so growing to 24 x 17 moves cell (0, 0) to (4, 2). A single undo has to bring
// back both the size and the places of the cells.
TEST_F(ResizeInEditorTest, TheArrowKeysChooseTheSizeAndEnterTakesIt) {
  const struct {
    const char* name;
    std::string script;
    int width, height;
    int columnsMoved, rowsMoved;  // where cell (0, 0) went
  } kCases[] = {
      {"wider and lower", "key r\n" + Keys("right", 3) + Keys("up", 5) + "key enter\n", 23, 10, 0, 0},
      {"ten at a time with Shift", "key r\n" + kShiftRight + kShiftRight + "key enter\n", 40, 15, 0, 0},
      {"never below one cell", "key r\n" + Keys("left", 25) + "key enter\n", 1, 15, 0, 0},
      {"Esc leaves the size", "key r\n" + Keys("right", 3) + "key esc\n", 20, 15, 0, 0},
      {"held at the bottom right", "key r\n" + Keys("right", 4) + Keys("down", 2) +
                                      Keys("tab", 8) + "key enter\n", 24, 17, 4, 2},
      {"from the overview", "key o\nkey r\n" + Keys("right", 2) + "key enter\n", 22, 15, 0, 0},
      {"one step of undo", "key r\n" + Keys("right", 4) + Keys("tab", 8) + "key enter\n" + kUndo,
       20, 15, 0, 0},
      {"and of redo", "key r\n" + Keys("right", 4) + Keys("tab", 8) + "key enter\n" + kUndo + kRedo,
       24, 15, 4, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    // The pointer is parked at x = 250, to the right of the 150-pixel map view.
    Edit("move 250 100\n" + c.script + "idle 2\n");
    EXPECT_EQ(Map.MapWidth, c.width);
    EXPECT_EQ(Map.MapHeight, c.height);
    // Goes over the old 20 x 15 cells even where the new map is smaller, so cells cut off by the
    // new size are checked too.
    for (int column = 0; column < 20; ++column) {
      for (int row = 0; row < 15; ++row)
        ASSERT_EQ(Map.Cells[column + c.columnsMoved][row + c.rowsMoved], TestMapCell(column, row, kTiles))
            << column << ", " << row;
    }
  }
}

// Cells beyond a smaller size stay in the grid and come back when it grows.
TEST_F(ResizeInEditorTest, ShrinkingKeepsTheCellsBeyond) {
  // Goes from 20 columns to 5 and back to 20, then compares row 3 across the full width, including
  // the 15 columns that were outside the map in between.
  Edit("key r\n" + Keys("left", 15) + "key enter\nkey r\n" + Keys("right", 15) + "key enter\nidle 2\n");
  EXPECT_EQ(Map.MapWidth, 20);
  for (int column = 0; column < 20; ++column) EXPECT_EQ(Map.Cells[column][3], TestMapCell(column, 3, kTiles));
}

}  // namespace
