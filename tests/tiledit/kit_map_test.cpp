// The kit's run-time map against TILEDIT's map view: the same file drawn at
// the same scroll into the view's clip rectangle gives the same page, pixel
// for pixel; and what the kit's map routines say of cells and tiles.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/map.h"
#include "kit/vek2.h"
#include "tiledit/tilemap.h"
#include "tiledit_fixture.h"

namespace {

using tiledit_test::EditorUnitTest;
using tiledit_test::PageCopy;

constexpr int16_t kTileWidth = 7, kTileHeight = 5;  // odd, and apart
constexpr int16_t kColumns = 33, kRows = 47;
constexpr int kTiles = 9;

// A map of kColumns x kRows cells of kTiles tiles, every tile its own
// pattern, saved as MAP.VKM.
class KitMapTest : public EditorUnitTest {
 protected:
  void SetUp() override {
    EditorUnitTest::SetUp();
    vek2::MapFile file = vek2::NewMapFile(kColumns, kRows, kTileWidth, kTileHeight);
    std::vector<uint8_t> pixels(static_cast<size_t>(kTileWidth * kTileHeight));
    for (int tile = 0; tile < kTiles; ++tile) {
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(1 + tile * 20 + static_cast<int>(i % 19));
      ASSERT_TRUE(file.AddTile(pixels.data(), static_cast<size_t>(kTileWidth)));
    }
    for (int column = 0; column < kColumns; ++column)
      for (int row = 0; row < kRows; ++row) file.Cell(column, row) = static_cast<uint8_t>((column * 5 + row * 3) % kTiles);
    name_ = folder_.Name("MAP");
    ASSERT_TRUE(vek2::SaveMapFile(name_ + ".VKM", file));
  }
  std::string name_;
};

TEST_F(KitMapTest, DrawsWhatTheEditorsViewDrawsForEveryScroll) {
  TileMap editor;
  editor.Init(0, 0, 150, 180);
  ASSERT_EQ(editor.Load(name_), MapLoad::Loaded);
  VekMap map;
  std::string reason;
  ASSERT_TRUE(VekLoadMap(map, name_, reason)) << reason;

  const int limitX = kColumns * kTileWidth - 150, limitY = kRows * kTileHeight - 180;
  const std::pair<int16_t, int16_t> scrolls[] = {
      {0, 0}, {3, 2}, {7, 5}, {45, 31}, {static_cast<int16_t>(limitX), static_cast<int16_t>(limitY)},
      {static_cast<int16_t>(limitX + 20), static_cast<int16_t>(limitY + 9)},  // past the map's end
  };
  VekSelPage(1);
  for (const auto& [x, y] : scrolls) {
    SCOPED_TRACE(testing::Message() << x << "," << y);
    VekSetClip(0, 0, 319, 199);
    VekClear(0xEE);
    VekSetClip(0, 0, 149, 179);
    editor.Draw(x, y);
    const std::vector<uint8_t> shown = PageCopy(1);
    VekSetClip(0, 0, 319, 199);
    VekClear(0xEE);
    VekSetClip(0, 0, 149, 179);
    VekDrawMap(map, x, y);
    ASSERT_EQ(PageCopy(1), shown);
  }
  VekSetClip(0, 0, 319, 199);
}

// The map's corner goes to the clip's corner wherever the clip is; a
// negative scroll moves the map right and down, the page beyond it kept.
TEST_F(KitMapTest, DrawsIntoAnyClipRectangleAndLeavesTheRest) {
  VekMap map;
  std::string reason;
  ASSERT_TRUE(VekLoadMap(map, name_, reason)) << reason;
  VekSelPage(1);
  struct Case {
    int16_t cx1, cy1, cx2, cy2, x, y;
  };
  const Case cases[] = {{50, 40, 120, 90, 10, 4}, {0, 16, 319, 199, -13, -6}, {200, 100, 319, 199, 200, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.cx1 << "," << c.cy1 << " at " << c.x << "," << c.y);
    VekSetClip(0, 0, 319, 199);
    VekClear(0xEE);
    VekSetClip(c.cx1, c.cy1, c.cx2, c.cy2);
    VekDrawMap(map, c.x, c.y);
    const uint8_t* page = Pages[1];
    for (int py = 0; py < 200; ++py)
      for (int px = 0; px < 320; ++px) {
        const int mx = px - c.cx1 + c.x, my = py - c.cy1 + c.y;
        const bool inClip = px >= c.cx1 && px <= c.cx2 && py >= c.cy1 && py <= c.cy2;
        const bool onMap = mx >= 0 && my >= 0 && mx < kColumns * kTileWidth && my < kRows * kTileHeight;
        uint8_t expected = 0xEE;
        if (inClip && onMap) {
          const int tile = VekMapCell(map, static_cast<int16_t>(mx / kTileWidth), static_cast<int16_t>(my / kTileHeight));
          expected = VekMapTile(map, tile)[4 + (my % kTileHeight) * kTileWidth + mx % kTileWidth];
        }
        ASSERT_EQ(page[py * 320 + px], expected) << px << "," << py;
      }
  }
  VekSetClip(0, 0, 319, 199);
}

TEST_F(KitMapTest, CellsAreReadAndChangedInsideTheMapOnly) {
  VekMap map;
  std::string reason;
  ASSERT_TRUE(VekLoadMap(map, name_, reason)) << reason;
  EXPECT_EQ(VekMapWidth(map), kColumns);
  EXPECT_EQ(VekMapHeight(map), kRows);
  EXPECT_EQ(VekMapTileWidth(map), kTileWidth);
  EXPECT_EQ(VekMapTileHeight(map), kTileHeight);
  EXPECT_EQ(VekMapTileCount(map), kTiles);
  EXPECT_EQ(VekMapCell(map, 4, 6), (4 * 5 + 6 * 3) % kTiles);
  EXPECT_TRUE(VekSetMapCell(map, 4, 6, 8));
  EXPECT_EQ(VekMapCell(map, 4, 6), 8);
  // Outside the map, or a tile it doesn't hold: refused, nothing changed.
  EXPECT_FALSE(VekSetMapCell(map, kColumns, 0, 1));
  EXPECT_FALSE(VekSetMapCell(map, -1, 0, 1));
  EXPECT_FALSE(VekSetMapCell(map, 0, kRows, 1));
  EXPECT_FALSE(VekSetMapCell(map, 4, 6, kTiles));
  EXPECT_EQ(VekMapCell(map, 4, 6), 8);
  EXPECT_EQ(VekMapCell(map, kColumns, 0), 0);
  EXPECT_EQ(VekMapCell(map, 0, -1), 0);
  EXPECT_EQ(VekMapTile(map, kTiles), nullptr);
  EXPECT_EQ(VekMapTile(map, -1), nullptr);
}

TEST_F(KitMapTest, AFileThatIsNoMapIsRefusedWithItsReason) {
  VekMap map;
  std::string reason;
  EXPECT_FALSE(VekLoadMap(map, folder_.Name("NONE"), reason));
  EXPECT_EQ(reason, "File " + folder_.Name("NONE.VKM") + " not found.");
  folder_.Write("BAD.VKM", {0xD2, 0x04, 1, 0});
  EXPECT_FALSE(VekLoadMap(map, folder_.Name("BAD"), reason));
  EXPECT_EQ(reason.rfind("The map " + folder_.Name("BAD.VKM") + " can't be read: ", 0), 0u) << reason;
  EXPECT_EQ(VekMapWidth(map), 0);
}

}  // namespace
