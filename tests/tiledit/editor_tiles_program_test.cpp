// The editor run as a program: the colour picker and the tile buttons
// (copy, paste, fill, the tile's number and new tiles), checked through
// screen captures and the maps saved.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "editor_program.h"

namespace {

using namespace tiledit_test;

TEST_F(EditorProgramTest, PickerChoosesBothColoursAndOkRedraws) {
  // Colour 40 is column 2, row 8; colour 17 is column 1, row 1.
  const std::string script = Click(kSwatches) + "idle 1\nraw open.raw\n" +
                             "move 51 63\npress left\nrelease left\n"
                             "move 44 14\npress right\nrelease right\n"
                             "move 20 150\nraw chosen.raw\n" +
                             Click(kOk) + "move 60 60\nraw closed.raw\n" +
                             tiledit_test::Click(158, 8) + "raw edited.raw\nidle 1\n";
  const ProgramRun run = Run("PICK", kNewMap2015, script);
  ASSERT_EQ(run.status, 0) << run.output;

  const RawScreen open = Raw("open.raw");
  EXPECT_EQ(open.At(30, 0), kLight);     // the panel has slid in
  EXPECT_EQ(open.At(149, 120), kShadow);
  EXPECT_EQ(open.At(35, 5), 0);          // colour squares run down the columns
  EXPECT_EQ(open.At(35, 110), 15);
  EXPECT_EQ(open.At(42, 5), 16);
  EXPECT_EQ(open.At(145, 115), 255);
  EXPECT_EQ(open.At(41, 30), kFace);     // a line of face between squares
  EXPECT_EQ(open.At(34, 14), kWhite);    // frame of LeftColor 1
  EXPECT_EQ(open.At(34, 4), 14);         // frame of RightColor 0
  EXPECT_EQ(open.At(75, 120), kLight);   // the Ok button

  const RawScreen chosen = Raw("chosen.raw");
  EXPECT_EQ(chosen.At(48, 60), kWhite);  // frame of colour 40
  EXPECT_EQ(chosen.At(42, 11), 14);      // frame of colour 17
  EXPECT_EQ(chosen.At(34, 12), kFace);   // old frames taken away
  EXPECT_EQ(chosen.At(34, 4), kFace);
  EXPECT_EQ(chosen.At(170, 154), 40);    // the swatches follow
  EXPECT_EQ(chosen.At(270, 154), 17);

  const RawScreen closed = Raw("closed.raw");
  EXPECT_EQ(closed.At(80, 30), 0);       // the map is back over the picker
  EXPECT_EQ(closed.At(170, 154), 40);
  EXPECT_EQ(closed.At(270, 154), 17);

  const RawScreen edited = Raw("edited.raw");
  EXPECT_EQ(edited.At(157, 7), 40);      // the grid pixel in the left colour
  EXPECT_EQ(edited.At(288, 5), 40);      // and the preview
  EXPECT_EQ(edited.At(0, 0), 40);        // and the map, drawn again
}

// The map view is never cleared: where a 5 x 5 map doesn't reach, the
// picker stays on the screen after "Ok".
TEST_F(EditorProgramTest, PickerStaysWhereTheMapDoesNotReach) {
  const std::string script =
      Click(kSwatches) + Click(kOk) + "move 20 150\nraw closed.raw\nidle 1\n";
  ASSERT_EQ(Run("SMALL", "5\n5\n16\n16\n", script).status, 0);
  const RawScreen screen = Raw("closed.raw");
  ASSERT_FALSE(screen.pixels.empty());
  EXPECT_EQ(screen.At(40, 40), 0);       // the map's 80 x 80 corner
  EXPECT_EQ(screen.At(100, 62), 152);    // the square of colour 152, column 9, row 8
  EXPECT_EQ(screen.At(100, 60), kFace);  // the panel between the squares
  EXPECT_EQ(screen.At(149, 120), kShadow);
  EXPECT_EQ(screen.At(75, 120), kLight);  // the Ok button
}

TEST_F(EditorProgramTest, ClickingBetweenSquaresChoosesNothing) {
  const std::string script = Click(kSwatches) + "move 41 6\npress left\npress right\n"
                             "release left\nrelease right\nmove 20 150\nraw between.raw\nidle 1\n";
  ASSERT_EQ(Run("PICK", kNewMap2015, script).status, 0);
  const RawScreen screen = Raw("between.raw");
  EXPECT_EQ(screen.At(170, 154), 1);
  EXPECT_EQ(screen.At(270, 154), 0);
}

TEST_F(EditorProgramTest, CopyPasteFillAndTileStepping) {
  // Tile 1 filled with colour 1 but for pixel (3, 2), copied, pasted on tile 0.
  const std::string script = Click(kNewTile) + "raw new.raw\n" + Click(kFill) +
                             "move 172 17\npress right\nrelease right\n" + Click(kCopy) +
                             Click(kPrev) + "raw previous.raw\n" + Click(kPrev) +
                             Click(kPaste) + Click(kNext) + Click(kNext) + "raw next.raw\n" +
                             Click(kSave) + Click(kQuit);
  const ProgramRun run = Run("TILES", kNewMap2015, script);
  ASSERT_EQ(run.status, 0) << run.output;

  ExpectText(Raw("new.raw"), 175, 170, "Tile 1", kFace);
  const RawScreen previous = Raw("previous.raw");
  ExpectText(previous, 175, 170, "Tile 0", kFace);
  EXPECT_EQ(previous.At(290, 10), 0);  // the previous tile is unchanged
  ExpectText(Raw("next.raw"), 175, 170, "Tile 1", kFace);

  const std::vector<uint8_t> file = File("TILES.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  std::vector<uint8_t> expected(256, 1);
  expected[2 * 16 + 3] = 0;
  EXPECT_EQ(TilePixels(file, 1, 16, 16), expected);
  EXPECT_EQ(TilePixels(file, 0, 16, 16), expected);
}

TEST_F(EditorProgramTest, PasteBeforeCopyClearsTheTile) {
  const std::string script =
      Click(kNewTile) + Click(kFill) + Click(kPaste) + Click(kSave) + Click(kQuit);
  ASSERT_EQ(Run("TILES", kNewMap2015, script).status, 0);
  const std::vector<uint8_t> file = File("TILES.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(TilePixels(file, 1, 16, 16), std::vector<uint8_t>(256, 0));
}

TEST_F(EditorProgramTest, NewTileStopsAt256WithTheBell) {
  std::string script = "move 64 190\n";
  for (int i = 0; i < 256; ++i) script += "press left\nrelease left\n";
  script += Click(kSave) + Click(kQuit);
  const ProgramRun run = Run("FULL", "1\n1\n1\n1\n", script);
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 1);
  const std::vector<uint8_t> file = File("FULL.VKM");
  ASSERT_EQ(file.size(), MapSize(256, 1, 1));
  EXPECT_EQ(file[2] | (file[3] << 8), 256);
}

TEST_F(EditorProgramTest, NewTileWithoutMemoryRingsAndChangesNothing) {
  std::string script = "move 64 190\n";
  constexpr int kClicks = 60;
  for (int i = 0; i < kClicks; ++i) script += "press left\nrelease left\n";
  script += Click(kSave) + Click(kQuit);
  // Room for the two pages and about twenty tiles of 26 x 28.
  const ProgramRun run = Run("SHORT", "10\n10\n26\n28\n", script, "VEK2_HEAP=144000");
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> file = File("SHORT.VKM");
  ASSERT_GE(file.size(), 12u);
  const int tiles = file[2] | (file[3] << 8);
  EXPECT_GT(tiles, 1);
  EXPECT_LT(tiles, kClicks + 1);
  EXPECT_EQ(file.size(), MapSize(tiles, 26, 28));
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), kClicks + 1 - tiles);
}

}  // namespace
