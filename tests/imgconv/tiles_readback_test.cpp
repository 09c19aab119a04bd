// A map that --tiles writes is one the editor opens: TILEDIT's own loader
// reads its tiles and cells back as written.
#include <gtest/gtest.h>

#include "pcx_builder.h"
#include "platform/machine.h"
#include "program_runner.h"
#include "tiledit/tilemap.h"

namespace {

TEST(TilesReadBack, TheEditorLoadsTheMapAsWritten) {
  Sandbox box;
  fs::copy_file(fs::path(PICTURE_DIR) / "sheet.png", box / "SHEET.PNG");
  ASSERT_EQ(RunImgconv(box, {"--tiles", "16x16", "--map", "12x9", "SHEET.PNG", "LEVEL"}).status, 0);
  ASSERT_EQ(RunImgconv(box, {"--tiles", "16x16", "SHEET.PNG", "LEVEL"}).status, 0);

  const fs::path previous = fs::current_path();
  fs::current_path(box.work());
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  static TileMap map;  // 40 KB of cells: not on the stack
  map = TileMap{};
  EXPECT_EQ(map.Load("LEVEL"), MapLoad::Loaded);
  fs::current_path(previous);

  EXPECT_EQ(map.TileCount, 24);
  EXPECT_EQ(map.MapWidth, 12);
  EXPECT_EQ(map.MapHeight, 9);
  EXPECT_EQ(map.TileWidth, 16);
  EXPECT_EQ(map.TileHeight, 16);
  for (int t = 0; t < 24; ++t) {
    const VekImage tile = map.Tiles[t];
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile[4], 100 + t % 12) << "tile " << t;  // its marked corner
    EXPECT_EQ(tile[4 + 255], 1 + t % 12) << "tile " << t;
  }
  for (const auto& column : map.Cells) {
    for (uint8_t cell : column) ASSERT_EQ(cell, 0);
  }
}

}  // namespace
