// The overview in the map view, against the map scaled down by a model.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editor_run.h"
#include "raw_screen.h"
#include "tiledit/editor.h"

namespace {

using namespace tiledit_test;

constexpr int kTile = 8, kTiles = 5;

class OverviewTest : public ::testing::Test {
 protected:
  void Edit(int width, int height, const std::string& script) {
    StartEditorUnits(script);
    MakeTestMap(width, height, kTile, kTile, kTiles);
    EditTestMap(folder_ / "MAP.VKM");
  }
  vek2_test::RawScreen Raw(const std::string& name) { return vek2_test::ReadRawScreen(folder_ / name); }
  std::string Capture(const std::string& name) { return "raw " + (folder_ / name) + "\n"; }
  TempFolder folder_;
};

std::string Repeated(const std::string& line, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += line;
  return out;
}

// Every pixel of the map view but the scroll text's corner: map pixel
// (origin + scale x view pixel), colour 0 beyond the map.
TEST_F(OverviewTest, ShowsTheMapScaledDownAroundTheView) {
  const struct {
    const char* name;
    int width, height;
    int scrollRight;  // arrow key presses before the overview
    int scale, originX;
  } kCases[] = {
      {"a map that fits at half size", 30, 20, 0, 2, 0},
      {"a big map at a quarter", 100, 100, 0, 4, 0},
      // The view's middle, map pixel 50 x 8 + 75, in the middle of the overview.
      {"a big map scrolled", 100, 100, 50, 4, 50 * 8 + 75 - 300},
      {"a big map scrolled to its right edge", 100, 100, 81, 4, 800 - 600},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Edit(c.width, c.height,
         "move 250 100\n" + Repeated("key right\n", c.scrollRight) + "key o\nidle 2\n" +
             Capture("overview"));
    const vek2_test::RawScreen screen = Raw("overview");
    ASSERT_TRUE(screen.loaded());
    int wrong = 0;
    for (int y = 0; y < 180; ++y) {
      for (int x = 0; x < 150; ++x) {
        if (x < 40 && y < 12) continue;  // the scroll position's text
        const int mapX = c.originX + x * c.scale, mapY = y * c.scale;
        const int expected = mapX < c.width * kTile && mapY < c.height * kTile
                                 ? kFirstTileColour + TestMapCell(mapX / kTile, mapY / kTile, kTiles)
                                 : 0;
        if (screen.At(x, y) != expected && ++wrong < 5)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << int{screen.At(x, y)};
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

// The pointer's cell is outlined; a click jumps the normal view there and
// paints nothing; "o" again gives the normal view back as it was.
TEST_F(OverviewTest, OutlinesThePointersCellAndJumpsOnAClick) {
  Edit(30, 20,
       "move 60 100\nidle 2\n" + Capture("plain") + "key o\nmove 50 50\nidle 2\n" +
           Capture("marked") + "key o\nmove 60 100\nidle 2\n" + Capture("back") +
           "key o\nmove 100 60\npress left\nidle 3\nrelease left\nidle 2\n" + Capture("jumped"));
  const vek2_test::RawScreen plain = Raw("plain"), marked = Raw("marked");
  const vek2_test::RawScreen back = Raw("back"), jumped = Raw("jumped");
  ASSERT_TRUE(plain.loaded() && marked.loaded() && back.loaded() && jumped.loaded());
  // Map pixel (100, 100) is in cell (12, 12), map pixels 96..103: overview
  // pixels 48..51, outlined one outside.
  for (int i = 47; i <= 52; ++i) {
    EXPECT_EQ(marked.At(i, 47), 15) << i;
    EXPECT_EQ(marked.At(47, i), 15) << i;
  }
  EXPECT_EQ(marked.At(46, 47), kFirstTileColour + TestMapCell(92 / kTile, 94 / kTile, kTiles));
  EXPECT_EQ(back.pixels, plain.pixels);
  // Overview pixel (100, 60) is map pixel (200, 120), cell (25, 15): as far
  // right as the view goes, (240 - 150) / 8 = 11, and at the top.
  EXPECT_EQ(ScrollX, 11);
  EXPECT_EQ(ScrollY, 0);
  EXPECT_EQ(jumped.At(100, 100), kFirstTileColour + TestMapCell(100 / kTile + 11, 100 / kTile, kTiles));
  for (int column = 0; column < 30; ++column) {
    for (int row = 0; row < 20; ++row) ASSERT_EQ(Map.Cells[column][row], TestMapCell(column, row, kTiles));
  }
}

}  // namespace
