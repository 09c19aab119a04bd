// The editor's keys, undo and redo, the middle button and flood fill, run as
// the program with input scripts and checked through the maps it saves.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "editor_program.h"

namespace {

using namespace tiledit_test;

constexpr size_t kTileBytes = 16 * 16;

std::string At(int x, int y) { return tiledit_test::Click(x, y); }

// Ctrl with a letter, as a held key and the key typed under it.
std::string Ctrl(char letter) {
  return "down lctrl\nkey " + std::string(1, letter) + "\nup lctrl\n";
}
std::string CtrlShift(char letter) {
  return "down lctrl\ndown lshift\nkey " + std::string(1, letter) + "\nup lshift\nup lctrl\n";
}
std::string Key(const std::string& name) { return "key " + name + "\n"; }
std::string Repeated(const std::string& lines, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += lines;
  return out;
}

class EditorKeysTest : public EditorUnitTest {
 protected:
  ProgramRun Run(const std::string& script, const std::string& map = "KEYS",
                 const std::string& answers = kNewMap2015) {
    return RunTiledit(folder_, map, answers, script);
  }

  // The map file a run saves (the script's last step clicks Save), taken
  // away so that the next run starts a new map again.
  std::vector<uint8_t> SavedMap(const std::string& script) {
    const ProgramRun run = Run(script + Click(kSave) + Click(kQuit));
    EXPECT_EQ(run.status, 0) << run.output;
    const std::filesystem::path file = folder_.Name("KEYS.VKM");
    std::vector<uint8_t> bytes = ReadBytes(file);
    std::filesystem::remove(file);
    return bytes;
  }

  static size_t TileCount(const std::vector<uint8_t>& file) {
    return static_cast<size_t>(file.at(2) | file.at(3) << 8);
  }
  static uint8_t Cell(const std::vector<uint8_t>& file, size_t column, size_t row) {
    return file.at(12 + TileCount(file) * (kTileBytes + 4) + column * 200 + row);
  }
  static uint8_t TilePixel(const std::vector<uint8_t>& file, size_t tile, size_t x, size_t y) {
    return file.at(12 + tile * (kTileBytes + 4) + 4 + y * 16 + x);
  }
};

struct UndoCase {
  const char* name;
  std::string before;  // what the map holds before the change
  std::string change;  // one step
};

// Each kind of change, undone, gives the map saved before it byte for byte;
// redone, the map saved after it.
TEST_F(EditorKeysTest, UndoAndRedoOfEachKindOfChangeGiveTheSavedMaps) {
  const std::string paintThree = "move 20 20\npress left\nmove 36 20\nmove 52 20\nrelease left\n";
  const std::vector<UndoCase> cases = {
      {"a drag painting three cells", Click(kNewTile), paintThree},
      {"a drag erasing", Click(kNewTile) + paintThree,
       "move 20 20\npress right\nmove 52 20\nrelease right\n"},
      {"a drag of pixels in the tile", "",
       "move 158 8\npress left\nmove 163 8\nmove 168 13\nrelease left\n"},
      {"Fill", Click(kNewTile), Click(kFill)},
      {"Paste", Click(kNewTile) + Click(kFill) + Key("c") + Key("-"), Key("p")},
      {"New tile", Click(kFill), Click(kNewTile)},
  };
  for (const UndoCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> before = SavedMap(c.before);
    const std::vector<uint8_t> after = SavedMap(c.before + c.change);
    ASSERT_NE(before, after);
    EXPECT_EQ(SavedMap(c.before + c.change + Ctrl('z')), before);
    EXPECT_EQ(SavedMap(c.before + c.change + Ctrl('z') + Ctrl('y')), after);
  }
}

TEST_F(EditorKeysTest, StepsUndoOneAtATimeAndRedoInOrder) {
  const std::string first = Click(kNewTile) + At(20, 20);
  const std::string second = At(40, 20);
  const std::vector<uint8_t> one = SavedMap(first);
  const std::vector<uint8_t> two = SavedMap(first + second);
  const std::string undoAll = Ctrl('z') + Ctrl('z') + Ctrl('z');  // paint, paint, new tile
  EXPECT_EQ(SavedMap(first + second + Ctrl('z')), one);
  EXPECT_EQ(SavedMap(first + second + undoAll + Ctrl('y') + Ctrl('y')), one);
  EXPECT_EQ(SavedMap(first + second + undoAll + Ctrl('y') + Ctrl('y') + Ctrl('y')), two);
  EXPECT_EQ(SavedMap(first + second + Ctrl('z') + CtrlShift('z')), two);
  // A drag over the map that ends on Fill is two steps: the drag, then Fill.
  const std::string drag = "move 20 20\npress left\nmove 30 20\n";
  EXPECT_EQ(SavedMap(Click(kNewTile) + drag + "move 247 172\nrelease left\n" + Ctrl('z')),
            SavedMap(Click(kNewTile) + drag + "release left\n"));
  // A new change after an undo: nothing is left to redo.
  const std::vector<uint8_t> other = SavedMap(first + At(60, 20));
  EXPECT_EQ(SavedMap(first + second + Ctrl('z') + At(60, 20) + Ctrl('y')), other);
}

// The last 1000 steps are kept: New tile, then 1000 clicks that paint and
// erase a cell in turn. Undoing everything takes the clicks back; the New
// tile has gone from the history, so the tile stays and the last Ctrl+Z only
// rings the bell.
TEST_F(EditorKeysTest, UndoReachesBackAThousandSteps) {
  std::string script = Key("n") + "move 20 20\n";
  for (int i = 0; i < 500; ++i) script += "press left\nrelease left\npress right\nrelease right\n";
  script += "down lctrl\n" + Repeated(Key("z"), 1001) + "up lctrl\n";
  const ProgramRun run = Run(script + Click(kSave) + Click(kQuit));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> file = ReadBytes(folder_.Name("KEYS.VKM"));
  ASSERT_GE(file.size(), 12u);
  EXPECT_EQ(TileCount(file), 2u);
  EXPECT_EQ(Cell(file, 1, 1), 0);
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 1);
}

// Nothing to undo or redo rings the bell, once for each key.
TEST_F(EditorKeysTest, NothingToUndoOrRedoRingsTheBell) {
  const ProgramRun run = Run(Ctrl('z') + At(20, 20) + Ctrl('y') + "idle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\a'), 2);
}

struct KeyCase {
  const char* name;
  std::string script;  // ends with a click on cell (1, 1) where the case says
  size_t tiles;        // what the saved map holds
  size_t column, row;
  uint8_t cell;
  uint8_t tile0Pixel;  // pixel (0, 0) of tile 0
};

TEST_F(EditorKeysTest, EachKeyWorksItsButton) {
  const std::string awayFromTheEdges = "move 60 60\n";  // the pointer at 0, 0 scrolls back
  const std::vector<KeyCase> cases = {
      {"n adds a tile and selects it", Key("n") + At(20, 20), 2, 1, 1, 1, 0},
      {"N as well", Key("N") + At(20, 20), 2, 1, 1, 1, 0},
      {"f fills the tile", Key("f"), 1, 1, 1, 0, 1},
      {"c copies, p pastes", Key("n") + Key("f") + Key("c") + Key("-") + Key("p"), 2, 1, 1, 0, 1},
      {"- goes back a tile", Key("n") + Key("n") + Key("-") + At(20, 20), 3, 1, 1, 1, 0},
      {"- stops at tile 0", Key("n") + Key("-") + Key("-") + At(20, 20), 2, 1, 1, 0, 0},
      {"+ goes on a tile", Key("n") + Key("n") + Key("-") + Key("-") + Key("+") + At(20, 20), 3, 1,
       1, 1, 0},
      {"= is + without Shift", Key("n") + Key("-") + Key("=") + At(20, 20), 2, 1, 1, 1, 0},
      {"+ stops at the last tile", Key("n") + Key("+") + At(20, 20), 2, 1, 1, 1, 0},
      {"q alone does nothing", Key("q") + Key("n") + At(20, 20), 2, 1, 1, 1, 0},
      {"z alone does nothing", Key("n") + At(20, 20) + Key("z"), 2, 1, 1, 1, 0},
      {"PgUp goes back a tile", Key("n") + Key("n") + Key("pgup") + At(20, 20), 3, 1, 1, 1, 0},
      {"PgDn goes on a tile", Key("n") + Key("-") + Key("pgdn") + At(20, 20), 2, 1, 1, 1, 0},
      {"Right scrolls a cell", awayFromTheEdges + Key("n") + Key("right") + At(20, 20), 2, 2, 1, 1,
       0},
      {"Down scrolls a cell", awayFromTheEdges + Key("n") + Key("down") + At(20, 20), 2, 1, 2, 1,
       0},
      {"Left and Up scroll back",
       awayFromTheEdges + Key("n") + Key("right") + Key("down") + Key("left") + Key("up") +
           At(20, 20),
       2, 1, 1, 1, 0},
      {"Left and Up stop at the map's corner", Key("n") + Key("left") + Key("up") + At(20, 20), 2,
       1, 1, 1, 0},
      {"Right stops where edge scrolling does",
       awayFromTheEdges + Key("n") + Repeated(Key("right"), 12) + At(20, 20), 2, 11, 1, 1, 0},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<uint8_t> file = SavedMap(c.script);
    ASSERT_GE(file.size(), 12u);
    EXPECT_EQ(TileCount(file), c.tiles);
    EXPECT_EQ(Cell(file, c.column, c.row), c.cell);
    EXPECT_EQ(TilePixel(file, 0, 0, 0), c.tile0Pixel);
  }
}

struct FillCase {
  const char* name;
  std::string script;
  std::vector<std::string> expected;  // the 5 x 5 map's cells, a row a string
};

// Shift with the left button fills the connected cells of the tile under
// the pointer with the current tile, on a 5 x 5 map with tile 1 painted in
// a ring round cell (1, 1).
TEST_F(EditorKeysTest, ShiftClickFillsTheConnectedArea) {
  const std::string ring = Key("n") + At(20, 4) + At(4, 20) + At(36, 20) + At(20, 36) + Key("n");
  auto shiftClick = [](int x, int y) { return "down lshift\n" + At(x, y) + "up lshift\n"; };
  const std::vector<FillCase> cases = {
      {"a one-cell area", ring + shiftClick(20, 20), {"01000", "12100", "01000", "00000", "00000"}},
      {"a corner cut off by the ring",
       ring + shiftClick(4, 4),
       {"21000", "10100", "01000", "00000", "00000"}},
      {"the rest of the map, up to its edges",
       ring + shiftClick(70, 70),
       {"01222", "10122", "21222", "22222", "22222"}},
      {"the ring, sides touching only at corners: one cell",
       ring + shiftClick(20, 4),
       {"02000", "10100", "01000", "00000", "00000"}},
      {"the current tile's own area: nothing",
       ring + Key("-") + shiftClick(20, 4),
       {"01000", "10100", "01000", "00000", "00000"}},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run =
        RunTiledit(folder_, "FILL", "5\n5\n16\n16\n", c.script + Click(kSave) + Click(kQuit));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> file = ReadBytes(folder_.Name("FILL.VKM"));
    std::filesystem::remove(folder_.Name("FILL.VKM"));
    ASSERT_GE(file.size(), 12u);
    std::vector<std::string> cells(5, std::string(5, ' '));
    for (size_t r = 0; r < 5; ++r)
      for (size_t col = 0; col < 5; ++col)
        cells[r][col] = static_cast<char>('0' + Cell(file, col, r));
    EXPECT_EQ(cells, c.expected);
    int beyond = 0;  // cells outside the map hold 0 as well, and stay so
    for (size_t col = 0; col < 200; ++col)
      for (size_t r = 0; r < 200; ++r) beyond += (col >= 5 || r >= 5) ? Cell(file, col, r) : 0;
    EXPECT_EQ(beyond, 0);
  }
}

// A fill of the whole map is one step of undo.
TEST_F(EditorKeysTest, AFillIsOneStep) {
  const std::string before = Key("n") + At(20, 20) + Key("n");
  const std::string fill = "down lshift\n" + At(60, 60) + "up lshift\n";
  const std::vector<uint8_t> saved = SavedMap(before);
  const std::vector<uint8_t> filled = SavedMap(before + fill);
  ASSERT_NE(saved, filled);
  EXPECT_EQ(Cell(filled, 19, 14), 2);
  EXPECT_EQ(Cell(filled, 1, 1), 1);
  EXPECT_EQ(SavedMap(before + fill + Ctrl('z')), saved);
}

TEST_F(EditorKeysTest, SKeySavesAndCtrlQQuits) {
  for (const std::string& save : {Key("s"), Key("S"), Ctrl('s')}) {
    const ProgramRun run = Run(Key("n") + At(20, 20) + save + Ctrl('q') + Click(kNewTile) +
                               Click(kSave) + Click(kQuit));
    ASSERT_EQ(run.status, 0) << run.output;
    const std::vector<uint8_t> file = ReadBytes(folder_.Name("KEYS.VKM"));
    ASSERT_GE(file.size(), 12u) << save;
    EXPECT_EQ(TileCount(file), 2u) << save;  // saved by the key; nothing after Ctrl+Q ran
    EXPECT_EQ(Cell(file, 1, 1), 1) << save;
    std::filesystem::remove(folder_.Name("KEYS.VKM"));
  }
}

// Keys typed while the colour picker is open do nothing, then or later.
TEST_F(EditorKeysTest, ThePickerTakesNoKeys) {
  const std::vector<uint8_t> file =
      SavedMap(Click({190, 154}) + Key("n") + Key("f") + Click({92, 125}) + "idle 2\n");
  EXPECT_EQ(TileCount(file), 1u);
  EXPECT_EQ(TilePixel(file, 0, 0, 0), 0);
}

TEST_F(EditorKeysTest, MiddleButtonPicksTheTileInTheMap) {
  const std::string pickTile1 =
      Key("n") + At(20, 20) + Key("-") + "move 20 20\npress middle\nrelease middle\n" + At(40, 20);
  const std::vector<uint8_t> file = SavedMap(pickTile1);
  EXPECT_EQ(Cell(file, 2, 1), 1);
  // Over the part of the view the map doesn't reach, nothing is picked.
  const ProgramRun run = RunTiledit(folder_, "SMALL", "5\n5\n16\n16\n",
                                    Key("n") + At(20, 20) + At(100, 100) + Key("-") +
                                        "move 100 100\npress middle\nrelease middle\n" +
                                        At(40, 20) + Click(kSave) + Click(kQuit));
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> small = ReadBytes(folder_.Name("SMALL.VKM"));
  ASSERT_GE(small.size(), 12u);
  EXPECT_EQ(Cell(small, 2, 1), 0);
}

TEST_F(EditorKeysTest, MiddleButtonPicksTheLeftColourInTheTile) {
  WriteBytes(folder_.Name("KEYS.VKM"), MapFileBytes(1, 10, 8, 16, 16, 3));
  // Pixel (0, 0) is cleared with the right colour, the middle button picks
  // colour 3 at pixel (1, 0), and the left button draws it at (0, 0).
  const std::string script =
      "move 158 8\npress right\nrelease right\n"
      "move 163 8\npress middle\nrelease middle\n"
      "move 60 170\nraw picked.raw\n" +
      At(158, 8) + Click(kSave) + Click(kQuit);
  const ProgramRun run = Run(script);
  ASSERT_EQ(run.status, 0) << run.output;
  const std::vector<uint8_t> file = ReadBytes(folder_.Name("KEYS.VKM"));
  EXPECT_EQ(TilePixel(file, 0, 0, 0), 3);
  const RawScreen screen = ReadRaw(folder_.Name("picked.raw"));
  ASSERT_FALSE(screen.pixels.empty());
  EXPECT_EQ(screen.At(170, 154), 3);  // the left swatch
}

}  // namespace

namespace {

using namespace tiledit_test;

// -h is the help, as --help is, and makes no map called "-h".
TEST(EditorHelp, ListsTheKeysAndTheExportForms) {
  for (const char* option : {"-h", "--help"}) {
    SCOPED_TRACE(option);
    TempFolder folder;
    const ProgramRun run = RunTiledit(folder, option, "", "idle 1\n");
    EXPECT_EQ(run.status, 0) << run.output;
    for (const char* says : {"Syntax: TILEDIT <MAPFILE[.VKM]>", "TILEDIT --export", "Ctrl+Z",
                             "Ctrl+Y, Ctrl+Shift+Z", "Ctrl+Q", "PgUp", "arrow keys",
                             "middle button", "Shift+left", ".png", ".csv", ".tmx", ".tmj"})
      EXPECT_NE(run.output.find(says), std::string::npos) << says;
    EXPECT_EQ(run.output.find("New map!!!"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.Name("-h.VKM")));
  }
}

}  // namespace
