// The editor run as a program: headless, with typed answers and an input
// script, checked through its screen captures and the files it writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "kit/text.h"
#include "kit/vek2.h"
#include "program_runner.h"
#include "tiledit_fixture.h"

namespace {

using namespace tiledit_test;

constexpr uint8_t kFace = 197;
constexpr uint8_t kLight = 245;
constexpr uint8_t kShadow = 133;
constexpr uint8_t kWhite = 15;
constexpr const char* kNewMap2015 = "20\n15\n16\n16\n";

// Button centres on the screen.
constexpr int kQuit[] = {22, 190};
constexpr int kNewTile[] = {64, 190};
constexpr int kSave[] = {107, 190};
constexpr int kPrev[] = {162, 172};
constexpr int kNext[] = {212, 172};
constexpr int kFill[] = {247, 172};
constexpr int kCopy[] = {277, 172};
constexpr int kPaste[] = {297, 172};
constexpr int kSwatches[] = {190, 154};
constexpr int kOk[] = {92, 125};

std::string Click(const int (&at)[2]) { return tiledit_test::Click(at[0], at[1]); }

// The map file's size for N tiles of TW x TH.
size_t MapSize(int tiles, int tw, int th) { return static_cast<size_t>(12 + tiles * (tw * th + 4) + 40000); }

class EditorProgramTest : public EditorUnitTest {
 protected:
  ProgramRun Run(const std::string& arguments, const std::string& answers,
                 const std::string& script, const std::string& environment = "") {
    return RunTiledit(folder_, arguments, answers, script, environment);
  }
  RawScreen Raw(const std::string& name) { return ReadRaw(folder_.Name(name)); }
  std::vector<uint8_t> File(const std::string& name) { return ReadBytes(folder_.Name(name)); }

  // A pixel of the screen and the colour it must have.
  struct Spot {
    const char* what;
    int x, y;
    uint8_t colour;
  };
  static void ExpectSpots(const RawScreen& screen, const std::vector<Spot>& spots) {
    for (const Spot& s : spots)
      EXPECT_EQ(screen.At(s.x, s.y), s.colour) << s.what << " at (" << s.x << ", " << s.y << ")";
  }

  // The text as the kit draws it over a plain background matches the capture.
  void ExpectText(const RawScreen& screen, int x, int y, const std::string& text,
                  uint8_t background) {
    SCOPED_TRACE("text \"" + text + "\"");
    ASSERT_FALSE(screen.pixels.empty());
    VekSelPage(1);
    VekClear(background);
    VekWriteShadowed(static_cast<int16_t>(x), static_cast<int16_t>(y), 15, 8, text);
    const int width = VekTextWidth(text) + 1, height = VekTextHeight(text) + 1;
    int differing = 0;
    for (int py = y; py < y + height; ++py)
      for (int px = x; px < x + width; ++px)
        if (screen.At(px, py) != Pages[1][py * 320 + px]) ++differing;
    EXPECT_EQ(differing, 0);
  }

  // Cell (column, row) of a map file with N tiles of TW x TH.
  static uint8_t Cell(const std::vector<uint8_t>& file, int tiles, int tw, int th, int column,
                      int row) {
    return file.at(static_cast<size_t>(12 + tiles * (tw * th + 4) + column * 200 + row));
  }
  static std::vector<uint8_t> TilePixels(const std::vector<uint8_t>& file, int tile, int tw,
                                         int th) {
    const auto start = static_cast<size_t>(12 + tile * (tw * th + 4) + 4);
    return {file.begin() + static_cast<long>(start),
            file.begin() + static_cast<long>(start) + tw * th};
  }
};

TEST_F(EditorProgramTest, NewMapShowsTheEditorScreen) {
  const ProgramRun run = Run("LEVEL2", kNewMap2015, "move 100 100\nraw layout.raw\nidle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("New map!!!"), std::string::npos);
  for (const char* prompt : {"Width> ", "Height> ", "Tile Width> ", "Tile Height> "})
    EXPECT_NE(run.output.find(prompt), std::string::npos) << prompt;
  const RawScreen screen = Raw("layout.raw");
  ASSERT_FALSE(screen.pixels.empty());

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
  ExpectText(screen, 1, 1, "0,0", 0);
  ExpectText(screen, 155, 161, "Map: 20x15", kFace);
  ExpectText(screen, 200, 161, "Tiles: 16x16", kFace);
  ExpectText(screen, 175, 170, "Tile 0", kFace);
  EXPECT_EQ(screen.dac[15 * 3], 63);  // the default palette
  EXPECT_EQ(screen.dac[197 * 3], 30);
  EXPECT_FALSE(std::filesystem::exists(folder_.Name("LEVEL2.VKM")));  // nothing saved
}

TEST_F(EditorProgramTest, PaintingErasingAndSaveWriteTheCells) {
  const std::string script = Click(kNewTile) + Click(kFill) +
                             "move 20 20\npress left\nmove 50 40\nrelease left\n"
                             "move 100 60\npress left\nrelease left\npress right\nrelease right\n"
                             "move 130 100\npress left\npress right\nrelease left\nrelease right\n"
                             "raw painted.raw\n" +
                             Click(kSave) + Click(kQuit);
  const ProgramRun run = Run("LEVEL2", kNewMap2015, script);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> file = File("LEVEL2.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(file[2], 2);  // tile count
  EXPECT_EQ(TilePixels(file, 0, 16, 16), std::vector<uint8_t>(256, 0));
  EXPECT_EQ(TilePixels(file, 1, 16, 16), std::vector<uint8_t>(256, 1));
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

TEST_F(EditorProgramTest, TileGridEditsNothingOnVerticalLinesAndTheRowBelowOnOthers) {
  const std::string script = tiledit_test::Click(160, 8) + tiledit_test::Click(163, 10) +
                             "move 168 22\npress left\npress right\nrelease left\n"
                             "release right\n" +
                             Click(kSave) + Click(kQuit);
  ASSERT_EQ(Run("GRID", kNewMap2015, "move 168 22\npress left\nrelease left\n" + script).status, 0);
  const std::vector<uint8_t> file = File("GRID.VKM");
  ASSERT_EQ(file.size(), MapSize(1, 16, 16));
  std::vector<uint8_t> expected(256, 0);
  expected[1 * 16 + 1] = 1;  // (163, 10) lies on a horizontal line: the pixel below
  EXPECT_EQ(TilePixels(file, 0, 16, 16), expected);  // (2, 3) was drawn, then cleared
}

TEST_F(EditorProgramTest, CellsBeyondTheMapTakePaintAndAreSaved) {
  const std::string script = Click(kNewTile) + "move 100 100\npress left\nrelease left\n" +
                             Click(kSave) + Click(kQuit);
  ASSERT_EQ(Run("SMALL", "5\n5\n16\n16\n", script).status, 0);
  const std::vector<uint8_t> file = File("SMALL.VKM");
  ASSERT_EQ(file.size(), MapSize(2, 16, 16));
  EXPECT_EQ(Cell(file, 2, 16, 16, 6, 6), 1);
}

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
  const ProgramRun run = Run("LEVEL1", "", script, "VEK2_FAIL_WRITE=1");
  // Quitting with the changes lost fails the run, and says so.
  ASSERT_EQ(run.status, 1) << run.output;
  EXPECT_NE(run.output.find("VEK2: the map LEVEL1.VKM was not saved: the disk is full\n"), std::string::npos)
      << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 1);
  EXPECT_EQ(File("LEVEL1.VKM"), original);
}

struct ScrollCase {
  const char* name;
  const char* answers;
  const char* moves;
  const char* expected;
};

TEST_F(EditorProgramTest, EdgeScrollingStopsAtItsLimits) {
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
  const std::vector<std::pair<int, const char*>> cases = {{199, "5,0"}, {200, "0,0"}};
  for (const auto& [width, expected] : cases) {
    SCOPED_TRACE(width);
    WriteBytes(folder_.Name("WIDE.VKM"), MapFileBytes(1, width, 180, 164, 1, 3));
    const ProgramRun run = Run("WIDE", "", "move 319 0\nidle 4\nraw wide.raw\nidle 1\n");
    ASSERT_EQ(run.status, 0) << run.output;
    ExpectText(Raw("wide.raw"), 1, 1, expected, 3);
  }
}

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

TEST_F(EditorProgramTest, ClosingTheWindowLeavesAsQuitDoes) {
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

struct StartCase {
  const char* name;
  const char* arguments;
  const char* answers;
  int status;
  const char* says;
};

TEST_F(EditorProgramTest, StartUpChecksArgumentsFilesAndAnswers) {
  WriteBytes(folder_.Name("BAD.VKM"), {0x00, 0x00, 1, 0});
  WriteBytes(folder_.Name("BARE"), MapFileBytes(1, 10, 8, 16, 16, 3));
  const std::vector<StartCase> cases = {
      {"no argument", "", "", 2, "Syntax: TILEDIT <MAPFILE[.VKM]> [PALFILE[.PAL]]"},
      {"three arguments", "A B C", "", 2, "Syntax: TILEDIT <MAPFILE[.VKM]> [PALFILE[.PAL]]"},
      {"help", "--help", "", 0, "Syntax: TILEDIT"},
      {"version", "--version", "", 0, "TILEDIT"},
      {"missing palette", "LEVEL1 NIGHT", "", 1, "File NIGHT doesn't exist."},
      {"width not a number", "NEW", "abc\n", 1, "Width must be a whole number from 1 to 200."},
      {"width too large", "NEW", "201\n", 1, "Width must be a whole number from 1 to 200."},
      {"height zero", "NEW", "20\n0\n", 1, "Height must be a whole number from 1 to 200."},
      {"no answer at all", "NEW", "", 1, "Width must be a whole number from 1 to 200."},
      {"tile too wide", "NEW", "20\n15\n27\n", 1,
       "Tile Width must be a whole number from 1 to 26."},
      {"tile too tall", "NEW", "20\n15\n16\n29\n", 1,
       "Tile Height must be a whole number from 1 to 28."},
      {"negative tile height", "NEW", "20\n15\n16\n-4\n", 1,
       "Tile Height must be a whole number from 1 to 28."},
      {"number with trailing text", "NEW", "20x\n", 1,
       "Width must be a whole number from 1 to 200."},
      {"not a map file", "BAD", "", 1, "File BAD.VKM is not a valid map."},
      {"map only under its bare name", "BARE", "", 1, "File BARE is not a valid map"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = Run(c.arguments, c.answers, "idle 1\n");
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(folder_.Name("NEW.VKM")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Name("LEVEL1.VKM")));
  }
  EXPECT_EQ(File("BAD.VKM"), (std::vector<uint8_t>{0x00, 0x00, 1, 0}));
}

TEST_F(EditorProgramTest, MissingPaletteIsReportedBeforeAnyPrompt) {
  const ProgramRun run = Run("LEVEL1 NIGHT", kNewMap2015, "idle 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Unable to open palette file"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("New map!!!"), std::string::npos);
}

TEST_F(EditorProgramTest, PaletteFileColoursTheScreen) {
  std::vector<uint8_t> palette(768, 0);
  palette[197 * 3] = 33;  // face colour changed
  WriteBytes(folder_.Name("NIGHT.PAL"), palette);
  const ProgramRun run = Run("LEVEL1 NIGHT", kNewMap2015, "move 60 60\nraw night.raw\nidle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const RawScreen screen = Raw("night.raw");
  ASSERT_FALSE(screen.dac.empty());
  EXPECT_EQ(screen.dac[197 * 3], 33);
  EXPECT_EQ(screen.dac[15 * 3], 0);
}

}  // namespace

namespace {

using namespace tiledit_test;

TEST(EditorMemory, ShortHeapEndsWithTheMemoryReport) {
  // 100000 bytes can't hold the two pages; 128200 holds them and the tiles of
  // 4 x 4 but not the two pointer images.
  for (const char* heap : {"100000", "128200"}) {
    SCOPED_TRACE(heap);
    TempFolder folder;
    const ProgramRun run = RunTiledit(folder, "LOW", "3\n3\n4\n4\n", "idle 1\n",
                                      std::string("VEK2_TEXT_DUMP=text.txt VEK2_HEAP=") + heap);
    EXPECT_EQ(run.status, 1) << run.output;
    const std::vector<uint8_t> dump = ReadBytes(folder.Name("text.txt"));
    const std::string text(dump.begin(), dump.end());
    EXPECT_NE(text.find(" VEK2 -> Not enough memory"), std::string::npos) << text;
    EXPECT_NE(text.find("Please free up some memory before running this program."),
              std::string::npos);
  }
}

}  // namespace
