// The editor run as a program: headless, with typed answers and an input
// script, checked through its screen captures and the files it writes:
// the screen, painting and saving, scrolling and closing.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "editor_program.h"

namespace {

using namespace tiledit_test;

// Captures a new 20 x 15 map once the four answers are given, then compares single pixels, four
// drawn texts and the palette. The only tile of a new map is all colour 0, which is why the map,
// grid and preview spots expect 0.
TEST_F(EditorProgramTest, NewMapShowsTheEditorScreen) {
  // The pointer is parked over the map, away from the panel and the texts, so that it can't spoil
  // those comparisons.
  const ProgramRun run = Run("LEVEL2", kNewMap2015, "move 100 100\nraw layout.raw\nidle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("New map!!!"), std::string::npos);
  for (const char* prompt : {"Width> ", "Height> ", "Tile Width> ", "Tile Height> "})
    EXPECT_NE(run.output.find(prompt), std::string::npos) << prompt;
  const RawScreen screen = Raw("layout.raw");
  ASSERT_FALSE(screen.pixels.empty());

  // The grid has a pitch of 5 pixels from (155, 5): 16 tile pixels put the last outline at 155 +
  // 80 = 235 and 5 + 80 = 85, and tile pixel (0, 0) fills the inside around (157, 7). The preview
  // is drawn at one screen pixel per tile pixel in a frame from (287, 4), so its far corner is 287
  // + 16 + 1 = 304 and 4 + 16 + 1 = 21.
  const std::vector<Spot> spots = {
      {"map view shows tile 0", 50, 50, 0},
      {"map covers the Ok button", 80, 125, 0},
      {"tool panel top-left", 150, 0, kLight},
      {"tool panel top-right stays light", 319, 0, kLight},
      {"tool panel bottom-left", 150, 179, kShadow},
      {"tool panel face", 200, 120, kFace},
      {"grid outline corner", 155, 5, kWhite},
      {"grid shared outline", 160, 7, kWhite},
      {"grid pixel (0, 0)", 157, 7, 0},
      {"grid last outline", 235, 85, kWhite},
      {"beyond the grid", 237, 87, kFace},
      {"preview frame", 287, 4, kWhite},
      {"preview frame corner", 304, 21, kWhite},
      {"preview shows the tile", 290, 10, 0},
      {"beside the preview", 306, 10, kFace},
      {"left swatch outline", 155, 150, kWhite},
      {"left swatch colour 1", 170, 154, 1},
      {"right swatch outline", 310, 158, kWhite},
      {"right swatch colour 0", 270, 154, 0},
      {"button bar", 0, 180, kLight},
      {"button bar bottom", 319, 199, kShadow},
      {"Quit raised", 5, 184, kLight},
      {"Quit shadow", 39, 195, kShadow},
      {"Quit face", 7, 186, kFace},
      {"- button", 155, 169, kLight},
      {"P button", 304, 176, kShadow},
      {"pointer at the mouse", 100, 100, 16},
  };
  ExpectSpots(screen, spots);
  // This text is the column and row the view is scrolled to, not the cell under the pointer, which
  // would be 6,6 here.
  ExpectText(screen, 1, 1, "0,0", 0);
  ExpectText(screen, 155, 161, "Map: 20x15", kFace);
  ExpectText(screen, 200, 161, "Tiles: 16x16", kFace);
  ExpectText(screen, 175, 170, "Tile 0", kFace);
  // The palette has three bytes for each colour, so colour 15 starts at byte 45 and colour 197 at
  // byte 591.
  EXPECT_EQ(screen.dac[15 * 3], 63);  // the default palette
  EXPECT_EQ(screen.dac[197 * 3], 30);
  EXPECT_FALSE(std::filesystem::exists(folder_.Name("LEVEL2.VKM")));  // nothing saved
}

// In an unscrolled view a cell is the position divided by the tile size: (20, 20) is cell (1, 1),
// (50, 40) is (3, 2), (100, 60) is (6, 3) and (130, 100) is (8, 6). The left button paints the
// current tile, the right one puts tile 0 back.
TEST_F(EditorProgramTest, PaintingErasingAndSaveWriteTheCells) {
  // The new tile has to come first: it becomes the current tile, number 1, and painting with tile
  // 0 would leave no trace in the cells.
  const std::string script = Click(kNewTile) + Click(kFill) +
                             "move 20 20\npress left\nmove 50 40\nrelease left\n"
                             "move 100 60\npress left\nrelease left\npress right\nrelease right\n"
                             "move 130 100\npress left\npress right\nrelease left\nrelease right\n"
                             "raw painted.raw\n" +
                             Click(kSave) + Click(kQuit);
  const ProgramRun run = Run("LEVEL2", kNewMap2015, script);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> file = File("LEVEL2.VKM");
  // 12 header bytes, two tiles of 256 + 4 bytes and 200 x 200 cells make 40532 bytes.
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(file[2], 2);  // tile count
  EXPECT_EQ(TilePixels(file, 0, 16, 16), std::vector<uint8_t>(256, 0));
  EXPECT_EQ(TilePixels(file, 1, 16, 16), std::vector<uint8_t>(256, 1));
  // The sum over the whole 200 x 200 grid shows that nothing else was painted: cells (1, 1) and
  // (3, 2) hold 1 each, which uses up the total of 2. The drag therefore leaves the cells between
  // its two ends alone.
  int painted = 0;
  for (int c = 0; c < 200; ++c)
    for (int r = 0; r < 200; ++r) painted += Cell(file, 2, 16, 16, c, r);
  EXPECT_EQ(painted, 2);
  EXPECT_EQ(Cell(file, 2, 16, 16, 1, 1), 1);
  EXPECT_EQ(Cell(file, 2, 16, 16, 3, 2), 1);  // dragged onto, column 3 row 2
  EXPECT_EQ(Cell(file, 2, 16, 16, 6, 3), 0);  // painted, then erased
  EXPECT_EQ(Cell(file, 2, 16, 16, 8, 6), 0);  // both buttons: erasing comes last

  const RawScreen screen = Raw("painted.raw");
  EXPECT_EQ(screen.At(20, 20), 1);
  EXPECT_EQ(screen.At(60, 40), 1);
  EXPECT_EQ(screen.At(90, 50), 0);
  EXPECT_EQ(screen.At(120, 60), 0);
}

// With a pitch of 5 from (155, 5), x = 160 is a vertical line and that click is ignored. At (163,
// 10) the column is (163 - 155) / 5 = 1 and the row (10 - 5) / 5 = 1, so a horizontal line counts
// as the top of the row below it.
TEST_F(EditorProgramTest, TileGridEditsNothingOnVerticalLinesAndTheRowBelowOnOthers) {
  const std::string script = tiledit_test::Click(160, 8) + tiledit_test::Click(163, 10) +
                             "move 168 22\npress left\npress right\nrelease left\n"
                             "release right\n" +
                             Click(kSave) + Click(kQuit);
  // Pixel (2, 3) is first drawn with the left button alone, so that the later press of both
  // buttons has something to clear.
  ASSERT_EQ(Run("GRID", kNewMap2015, "move 168 22\npress left\nrelease left\n" + script).status, 0);
  const std::vector<uint8_t> file = File("GRID.VKM");
  ASSERT_EQ(file.size(), MapSize(1, 16, 16));
  std::vector<uint8_t> expected(256, 0);
  expected[1 * 16 + 1] = 1;  // (163, 10) lies on a horizontal line: the pixel below
  EXPECT_EQ(TilePixels(file, 0, 16, 16), expected);  // (2, 3) was drawn, then cleared
}

// The click at (100, 100) falls in cell (6, 6) of a 5 x 5 map. The file holds all 200 x 200 cells
// whatever the map's width and height, so the painted cell has a place in it.
TEST_F(EditorProgramTest, CellsBeyondTheMapTakePaintAndAreSaved) {
  const std::string script = Click(kNewTile) + "move 100 100\npress left\nrelease left\n" +
                             Click(kSave) + Click(kQuit);
  ASSERT_EQ(Run("SMALL", "5\n5\n16\n16\n", script).status, 0);
  const std::vector<uint8_t> file = File("SMALL.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(Cell(file, 2, 16, 16, 6, 6), 1);
}

// Both buttons change cells and a tile is added, but without Save the file must stay the same byte
// for byte. The capture is taken before the first edit, so it shows the map as loaded.
TEST_F(EditorProgramTest, LoadedMapQuitWithoutSaveLeavesTheFile) {
  const std::vector<uint8_t> original = MapFileBytes(2, 10, 8, 16, 16, 3);
  WriteBytes(folder_.Name("level1.vkm"), original);
  const std::string script =
      "move 20 20\nraw loaded.raw\npress right\nrelease right\n" + Click(kNewTile) +
      "move 20 20\npress left\nrelease left\n" + Click(kQuit);
  const ProgramRun run = Run("LEVEL1", "", script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.output.find("New map!!!"), std::string::npos);
  EXPECT_EQ(File("level1.vkm"), original);
  const RawScreen screen = Raw("loaded.raw");
  EXPECT_EQ(screen.At(40, 40), 3);        // the loaded tiles
  EXPECT_EQ(screen.At(158, 8), 3);       // tile grid shows the loaded tile's colour
  ExpectText(screen, 155, 161, "Map: 10x8", kFace);
}

TEST_F(EditorProgramTest, SaveWritesBackToTheFileFoundIgnoringCase) {
  WriteBytes(folder_.Name("level1.vkm"), MapFileBytes(1, 10, 8, 16, 16, 3));
  const std::string script = "move 20 20\npress right\nrelease right\n" + Click(kNewTile) +
                             "move 20 20\npress left\nrelease left\n" + Click(kSave) +
                             Click(kQuit);
  ASSERT_EQ(Run("LEVEL1", "", script).status, 0);
  // Where file names ignore case, LEVEL1.VKM exists as another name for level1.vkm, and that is
  // allowed; only a second, separate file fails. The exists test must come first, because
  // equivalent reports an error for a missing file.
  EXPECT_FALSE(std::filesystem::exists(folder_.Name("LEVEL1.VKM")) &&
               !std::filesystem::equivalent(folder_.Name("LEVEL1.VKM"),
                                            folder_.Name("level1.vkm")));
  const std::vector<uint8_t> file = File("level1.vkm");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(Cell(file, 2, 16, 16, 1, 1), 1);
}

TEST_F(EditorProgramTest, AFailedSaveRingsTheBellAndKeepsTheOldFile) {
  const std::vector<uint8_t> original = MapFileBytes(1, 10, 8, 16, 16, 3);
  WriteBytes(folder_.Name("LEVEL1.VKM"), original);
  const std::string script = Click(kNewTile) + "move 20 20\npress left\nrelease left\n" +
                             Click(kSave) + Click(kQuit);
  // The environment setting makes the write fail, so Save and Quit run their usual course with the
  // change still unsaved.
  const ProgramRun run = Run("LEVEL1", "", script, "VEK2_FAIL_WRITE=1");
  // Quitting with the changes lost fails the run, and says so.
  ASSERT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("VEK2: the map LEVEL1.VKM was not saved: the disk is full\n"), std::string::npos)
      << run.output;
  // Exactly one bell: the failed Save rings it, and quitting must not ring it again.
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 1);
  EXPECT_EQ(File("LEVEL1.VKM"), original);
}

// One run of the program: the answers that size the new map, the script lines that scroll it, and
// the "column,row" text expected in the top-left corner.
struct ScrollCase {
  const char* name;
  const char* answers;
  const char* moves;
  const char* expected;
};

// The limits fit a view of 150 x 180 pixels, rounded down to whole tiles. For 20 x 15 tiles of 16
// pixels that is (320 - 150) / 16 = 10 and (240 - 180) / 16 = 3; for 20 x 50 tiles of 4 x 8, the
// map is only 80 pixels wide, so column 0, and (400 - 180) / 8 = 27.
TEST_F(EditorProgramTest, EdgeScrollingStopsAtItsLimits) {
  // A move to the edge scrolls one step and each idle turn one more, so "idle 1" gives 2,2 and the
  // longer idles run past the limit. The return to the corner ends with a move to (60, 60), since
  // a pointer left at (0, 0) would cover the text being compared.
  const std::vector<ScrollCase> cases = {
      {"right and down to the last full view", kNewMap2015, "move 319 199\nidle 30\n", "10,3"},
      {"back to the top-left corner", kNewMap2015,
       "move 319 199\nidle 30\nmove 0 0\nidle 30\nmove 60 60\n", "0,0"},
      {"diagonal steps together", kNewMap2015, "move 319 199\nidle 1\nmove 200 100\n", "2,2"},
      {"a map narrower than the view never scrolls", "5\n5\n16\n16\n",
       "move 319 199\nidle 20\n", "0,0"},
      {"one-pixel tiles", "200\n200\n1\n1\n", "move 319 199\nidle 80\n", "50,20"},
      {"tiles wider than tall", "20\n15\n8\n4\n", "move 319 199\nidle 20\n", "1,0"},
      {"tiles taller than wide", "20\n50\n4\n8\n", "move 319 199\nidle 40\n", "0,27"},
  };
  for (const ScrollCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        Run("SCROLL", c.answers, std::string(c.moves) + "raw scrolled.raw\nidle 1\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectText(Raw("scrolled.raw"), 1, 1, c.expected, 0);
  }
}

// The limit is worked out in 16 bits: 200 tiles of 164 pixels make 32800,
// which wraps negative, so that map doesn't scroll right; 199 of them do.
TEST_F(EditorProgramTest, ScrollLimitUsesSixteenBitProducts) {
  // 199 tiles make 32636 pixels, which still fits in 16 bits. The move and four idle turns then
  // scroll five columns, far short of the limit.
  const std::vector<std::pair<int, const char*>> cases = {{199, "5,0"}, {200, "0,0"}};
  for (const auto& [width, expected] : cases) {
    SCOPED_TRACE(width);
    WriteBytes(folder_.Name("WIDE.VKM"), MapFileBytes(1, width, 180, 164, 1, 3));
    const ProgramRun run = Run("WIDE", "", "move 319 0\nidle 4\nraw wide.raw\nidle 1\n");
    ASSERT_EQ(run.status, 0) << run.output;
    // The background is 3 here, not 0, because the tiles of this loaded map are filled with colour
    // 3.
    ExpectText(Raw("wide.raw"), 1, 1, expected, 3);
  }
}

TEST_F(EditorProgramTest, ClosingTheWindowLeavesAsQuitDoes) {
  // The window is closed once from the map view and once after a click on the swatches, so closing
  // has to work from both states.
  for (const std::string& script : {std::string("move 60 60\nclose\n"),
                                   Click(kSwatches) + "idle 2\nclose\n"}) {
    const ProgramRun run = Run("CLOSE", kNewMap2015, script);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder_.Name("CLOSE.VKM")));
  }
}

// Tiles of 8 x 4 on a 20 x 15 map: every place that depends on the tile's
// size takes the width across and the height down.
TEST_F(EditorProgramTest, NonSquareTilesKeepWidthAndHeightApart) {
  const std::string script = Click(kNewTile) + tiledit_test::Click(20, 30) +
                             tiledit_test::Click(192, 22) + "move 60 100\nraw layout.raw\n" +
                             Click(kSave) + Click(kQuit);
  const ProgramRun run = Run("OBLONG", "20\n15\n8\n4\n", script);
  ASSERT_EQ(run.status, 0) << run.output;

  const RawScreen screen = Raw("layout.raw");
  ASSERT_FALSE(screen.pixels.empty());
  // Cell (2, 7) starts at (16, 28), so its pixel (7, 3) is at (23, 31). The grid ends at 155 + 8 *
  // 5 = 195 and 5 + 4 * 5 = 25, the preview frame at 287 + 8 + 1 = 296 and 4 + 4 + 1 = 9.
  const std::vector<Spot> spots = {
      {"pixel (7, 3) of the tile in cell (2, 7)", 23, 31, 1},
      {"pixel (6, 3) of it", 22, 31, 0},
      {"pixel (7, 2) of it", 23, 30, 0},
      {"grid's bottom-right corner", 195, 25, kWhite},
      {"right of the grid", 196, 15, kFace},
      {"below the grid", 170, 26, kFace},
      {"edited grid pixel (7, 3)", 192, 22, 1},
      {"preview frame corner", 296, 9, kWhite},
      {"right of the preview frame", 297, 9, kFace},
      {"below the preview frame", 296, 10, kFace},
      {"preview pixel (7, 3)", 295, 8, 1},
  };
  ExpectSpots(screen, spots);
  ExpectText(screen, 200, 161, "Tiles: 8x4", kFace);

  const std::vector<uint8_t> file = File("OBLONG.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 8, 4));
  // Six 16-bit values, low byte first; after the leading D2 04 come the tile count, the map's
  // width and height, and the tile's width and height.
  const std::vector<uint8_t> header = {0xD2, 0x04, 2, 0, 20, 0, 15, 0, 8, 0, 4, 0};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), file.begin()));
  EXPECT_EQ(Cell(file, 2, 8, 4, 2, 7), 1);
  std::vector<uint8_t> tile(32, 0);
  tile[3 * 8 + 7] = 1;
  EXPECT_EQ(TilePixels(file, 1, 8, 4), tile);
}

// ARROW.VKI in the current directory comes before the one shipped with the
// program.
TEST_F(EditorProgramTest, PointerPictureInTheCurrentDirectoryIsUsed) {
  // A 2 x 2 picture: two 16-bit sizes, low byte first, then the pixels row by row, with only the
  // last one 0.
  WriteBytes(folder_.Name("arrow.vki"), {2, 0, 2, 0, 77, 77, 77, 0});
  const ProgramRun run = Run("ARROWS", kNewMap2015, "move 60 60\nraw pointer.raw\nidle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const RawScreen screen = Raw("pointer.raw");
  ASSERT_FALSE(screen.pixels.empty());
  EXPECT_EQ(screen.At(60, 60), 77);
  EXPECT_EQ(screen.At(61, 60), 77);
  EXPECT_EQ(screen.At(61, 61), 0);  // colour 0 is transparent
  EXPECT_EQ(screen.At(62, 60), 0);
}

}  // namespace
