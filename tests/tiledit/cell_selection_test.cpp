// Cells by the rectangle: Ctrl with the left button selects, Ctrl+C, Ctrl+X
// and Ctrl+V copy, cut and paste, against a model of the cells.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "editor_run.h"
#include "raw_screen.h"
#include "tiledit/editor.h"

namespace {

using namespace tiledit_test;

constexpr int kWidth = 20, kHeight = 15, kTile = 8, kTiles = 5;

// The map's cells as a model: [column][row] inside the map.
using Cells = std::vector<std::vector<uint8_t>>;

Cells FreshCells() {
  Cells cells(kWidth, std::vector<uint8_t>(kHeight));
  for (int c = 0; c < kWidth; ++c)
    for (int r = 0; r < kHeight; ++r) cells[static_cast<size_t>(c)][static_cast<size_t>(r)] = TestMapCell(c, r, kTiles);
  return cells;
}

Cells MapCells() {
  Cells cells(kWidth, std::vector<uint8_t>(kHeight));
  for (int c = 0; c < kWidth; ++c)
    for (int r = 0; r < kHeight; ++r) cells[static_cast<size_t>(c)][static_cast<size_t>(r)] = Map.Cells[c][r];
  return cells;
}

std::string At(int column, int row) { return AtCell(column, row, kTile, kTile); }
std::string Select(int c1, int r1, int c2, int r2) {
  return "down lctrl\n" + At(c1, r1) + "press left\n" + At(c2, r2) + "release left\nup lctrl\n";
}
std::string ClickAt(int column, int row) { return At(column, row) + "press left\nrelease left\n"; }
const std::string kCopy = CtrlKey('c'), kCut = CtrlKey('x'), kPaste = CtrlKey('v');
const std::string kUndo = CtrlKey('z');

// The cells of (left, top) .. (right, bottom) of from, put at (column, row)
// of to, inside the map.
void Stamp(const Cells& from, Cells& to, int left, int top, int right, int bottom, int column,
           int row) {
  Cells block = from;
  for (int c = left; c <= right; ++c) {
    for (int r = top; r <= bottom; ++r) {
      const int x = column + c - left, y = row + r - top;
      if (x < kWidth && y < kHeight)
        to[static_cast<size_t>(x)][static_cast<size_t>(y)] = block[static_cast<size_t>(c)][static_cast<size_t>(r)];
    }
  }
}

void Clear(Cells& cells, int left, int top, int right, int bottom) {
  for (int c = left; c <= right; ++c)
    for (int r = top; r <= bottom; ++r) cells[static_cast<size_t>(c)][static_cast<size_t>(r)] = 0;
}

class CellSelectionTest : public ::testing::Test {
 protected:
  void Edit(const std::string& script) {
    StartEditorUnits(script);
    MakeTestMap(kWidth, kHeight, kTile, kTile, kTiles);
    EditTestMap(folder_ / "MAP.VKM");
  }
  vek2_test::RawScreen Raw(const std::string& name) { return vek2_test::ReadRawScreen(folder_ / name); }
  std::string Capture(const std::string& name) { return "raw " + (folder_ / name) + "\n"; }
  TempFolder folder_;
};

TEST_F(CellSelectionTest, CopyCutAndPasteChangeTheCellsAsTheModelDoes) {
  const struct {
    const char* name;
    std::string script;
    std::function<void(Cells&)> model;
  } kCases[] = {
      {"copied and pasted, selected from the bottom right",
       Select(4, 3, 2, 1) + kCopy + kPaste + ClickAt(10, 8),
       [](Cells& m) { Stamp(FreshCells(), m, 2, 1, 4, 3, 10, 8); }},
      {"cut to tile 0", Select(1, 1, 3, 2) + kCut, [](Cells& m) { Clear(m, 1, 1, 3, 2); }},
      {"cut and pasted over itself", Select(0, 0, 2, 2) + kCut + kPaste + ClickAt(1, 1),
       [](Cells& m) {
         Clear(m, 0, 0, 2, 2);
         Stamp(FreshCells(), m, 0, 0, 2, 2, 1, 1);
       }},
      {"pasted over the map's corner keeps what fits",
       Select(0, 0, 3, 3) + kCopy + kPaste + ClickAt(18, 13),
       [](Cells& m) { Stamp(FreshCells(), m, 0, 0, 3, 3, 18, 13); }},
      {"pasted twice", Select(5, 5, 5, 6) + kCopy + kPaste + ClickAt(0, 0) + kPaste + ClickAt(9, 2),
       [](Cells& m) {
         Stamp(FreshCells(), m, 5, 5, 5, 6, 0, 0);
         Stamp(FreshCells(), m, 5, 5, 5, 6, 9, 2);
       }},
      {"a paste is one step of undo",
       Select(2, 1, 4, 3) + kCopy + kPaste + ClickAt(10, 8) + kUndo, [](Cells&) {}},
      {"a cut is one step of undo", Select(1, 1, 3, 2) + kCut + kUndo, [](Cells&) {}},
      // The right button over the map erases, but not while it drops a stamp.
      {"the right button drops the stamp",
       Select(2, 1, 4, 3) + kCopy + kPaste + At(10, 8) + "press right\nrelease right\n",
       [](Cells&) {}},
      {"a click takes the rectangle away and paints nothing",
       Select(2, 1, 4, 3) + ClickAt(10, 8) + At(11, 8) + "press right\nrelease right\n",
       [](Cells& m) { m[11][8] = 0; }},  // the second click erases
      // The click that sets the stamp paints nothing as it drags on.
      {"the setting click paints nothing",
       Select(2, 1, 2, 1) + kCopy + kPaste + At(10, 8) + "press left\n" + At(15, 12) +
           "release left\n",
       [](Cells& m) { Stamp(FreshCells(), m, 2, 1, 2, 1, 10, 8); }},
      {"pasted from the overview, on the normal view",
       Select(2, 1, 3, 1) + kCopy + "key o\n" + kPaste + ClickAt(10, 8),
       [](Cells& m) { Stamp(FreshCells(), m, 2, 1, 3, 1, 10, 8); }},
      {"copy and cut without a rectangle do nothing", kCopy + kCut + kPaste + ClickAt(6, 6),
       [](Cells& m) { m[6][6] = 0; }},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Edit(c.script + "idle 2\n");
    Cells expected = FreshCells();
    c.model(expected);
    EXPECT_EQ(MapCells(), expected);
  }
}

// While selecting, an outline white outside and black inside lies over the
// cells; a click takes it away and the view is the map's again.
TEST_F(CellSelectionTest, TheRectangleIsOutlinedOverTheMapView) {
  Edit("move 60 100\nidle 2\n" + Capture("plain") + "down lctrl\n" + At(2, 1) + "press left\n" +
       At(4, 3) + "idle 2\n" + Capture("dragging") + "release left\nup lctrl\nidle 2\n" +
       Capture("selected") + "move 60 100\npress left\nrelease left\nidle 2\n" + Capture("dropped"));
  const vek2_test::RawScreen plain = Raw("plain"), dragging = Raw("dragging");
  const vek2_test::RawScreen selected = Raw("selected"), dropped = Raw("dropped");
  ASSERT_TRUE(plain.loaded() && dragging.loaded() && selected.loaded() && dropped.loaded());
  // Cells (2, 1) to (4, 3): pixels (16, 8) to (39, 31).
  for (const vek2_test::RawScreen* screen : {&dragging, &selected}) {
    EXPECT_EQ(screen->At(16, 8), 15);
    EXPECT_EQ(screen->At(16, 31), 15);
    EXPECT_EQ(screen->At(39, 8), 15);
    EXPECT_EQ(screen->At(28, 8), 15);
    EXPECT_EQ(screen->At(17, 9), 0);
    EXPECT_EQ(screen->At(38, 20), 0);
    EXPECT_EQ(screen->At(20, 20), plain.At(20, 20));  // inside, the cells show
    EXPECT_EQ(screen->At(15, 8), plain.At(15, 8));    // outside too
  }
  EXPECT_EQ(dropped.pixels, plain.pixels);  // the click painted no cell
  EXPECT_EQ(Map.Cells[7][12], TestMapCell(7, 12, kTiles));
}

// The stamp shows the copied tiles where the pointer is, before it is set.
TEST_F(CellSelectionTest, TheStampFollowsThePointer) {
  Edit(Select(0, 0, 1, 0) + kCopy + kPaste + At(10, 8) + "idle 2\n" + Capture("at10") + At(12, 2) +
       "idle 2\n" + Capture("at12"));
  const vek2_test::RawScreen at10 = Raw("at10"), at12 = Raw("at12");
  ASSERT_TRUE(at10.loaded() && at12.loaded());
  // Cells (0, 0) and (1, 0) hold tiles 0 and 1; inside the outline they show.
  EXPECT_EQ(at10.At(83, 67), kFirstTileColour + 0);
  EXPECT_EQ(at10.At(91, 67), kFirstTileColour + 1);
  EXPECT_EQ(at12.At(99, 19), kFirstTileColour + 0);
  EXPECT_EQ(at12.At(83, 67), kFirstTileColour + TestMapCell(10, 8, kTiles));  // left behind
  EXPECT_EQ(Map.Cells[12][2], TestMapCell(12, 2, kTiles));  // never set
}

}  // namespace
