// The tile map: drawing the cells under a scroll offset, and the map file.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "kit/vek2.h"
#include "platform/files.h"
#include "platform/heap.h"
#include "tiledit/editor.h"
#include "tiledit/tilemap.h"
#include "tiledit_fixture.h"

namespace {

using tiledit_test::EditorUnitTest;
using tiledit_test::ReadBytes;
using tiledit_test::WriteBytes;

// No tile in these tests has this colour: ColourOfTile stays within 1 to 250 and the 8 x 4 tiles
// use 60 and 61. A pixel of 255 therefore means that nothing was drawn there.
constexpr uint8_t kUntouched = 255;

// Every cell names its own tile and every tile is one solid colour, so a
// pixel on the page tells which cell was drawn there.
class DrawTest : public EditorUnitTest {
 protected:
  static constexpr int kTileSize = 16;

  // Builds each tile in the kit's image layout: a width word, a height word, then the pixels from
  // byte 4. Only the low bytes of the two words are set, since tiles_ starts zeroed and 16 fits in
  // one byte. The map gets pointers into tiles_, not heap blocks.
  void SetUp() override {
    EditorUnitTest::SetUp();
    for (int t = 0; t < kMaxTiles; ++t) {
      auto& tile = tiles_[static_cast<size_t>(t)];
      tile[0] = kTileSize;
      tile[2] = kTileSize;
      std::memset(tile.data() + 4, ColourOfTile(t), kTileSize * kTileSize);
      map_.Tiles[t] = tile.data();
    }
    VekClear(kUntouched);
  }

  // Tile 0 gives 1 and tile 249 gives 250; tile 250 wraps round to 1 again, so the last few tiles
  // share colours with the first ones.
  static uint8_t ColourOfTile(int tile) { return static_cast<uint8_t>(tile % 250 + 1); }
  // Cell (13, 0) holds 13, (0, 12) holds 192 and (19, 3) holds 67. Direct neighbours differ, but
  // values repeat further off: (16, 0) and (0, 1) both hold 16.
  static uint8_t CellValue(int column, int row) {
    return static_cast<uint8_t>((column + 16 * row) & 0xFF);
  }

  void SetUpMap(int16_t viewLeft, int16_t viewTop, int16_t width, int16_t height) {
    map_.Init(viewLeft, viewTop, 200, 180);
    map_.Setup(width, height, kTileSize, kTileSize);
    map_.TileCount = kMaxTiles;
    // Fills the whole grid, also beyond the map's width and height, so that drawing past the map's
    // edge would leave a tile's colour instead of the untouched one.
    for (int c = 0; c < kGridSize; ++c)
      for (int r = 0; r < kGridSize; ++r) map_.Cells[c][r] = CellValue(c, r);
  }

  uint8_t Pixel(int x, int y) const { return CurrentPageBase[y * 320 + x]; }

  TileMap map_;
  std::array<std::array<uint8_t, kTileSize * kTileSize + 4>, kMaxTiles> tiles_{};
};

struct Probe {
  int x, y;
  std::optional<std::pair<int, int>> cell;  // none: the page keeps what it had
};

// The view's corner may lie off the page, as in the case with top -30; its size is 200 x 180 in
// all cases. pixelX and pixelY are the scroll offset given to Draw.
struct DrawCase {
  const char* name;
  int16_t viewLeft, viewTop, mapWidth, mapHeight, pixelX, pixelY;
  std::vector<Probe> probes;
};

TEST_F(DrawTest, DrawsTheCellsUnderTheScrollOffset) {
  // With 16-pixel tiles the view reaches column 200 div 16 + 1 = 13 and row 180 div 16 + 1 = 12,
  // unless the map ends first. From x 0, column 13 covers 208 to 223, so 224 is untouched. Offset
  // 24 is column 1, 8 pixels in, which puts that column's left edge at 40 - 8 = 32. Offset -20
  // puts column 0 at 40 + 20 = 60.
  const std::vector<DrawCase> cases = {
      {"first column and row at the corner", 0, 0, 20, 15, 0, 0,
       {{0, 0, {{0, 0}}}, {223, 0, {{13, 0}}}, {224, 0, {}}, {0, 199, {{0, 12}}}}},
      {"rows stop after the view's height plus one", 0, -30, 20, 15, 0, 0,
       {{0, 170, {{0, 12}}}, {0, 180, {}}}},
      {"a small map covers only its own corner", 0, 0, 5, 5, 0, 0,
       {{79, 79, {{4, 4}}}, {80, 0, {}}, {0, 80, {}}, {150, 150, {}}}},
      {"a positive offset starts part-way into a tile", 40, 0, 20, 15, 24, 0,
       {{31, 0, {}}, {32, 0, {{1, 0}}}, {47, 0, {{1, 0}}}, {48, 0, {{2, 0}}}}},
      {"a negative offset moves the whole map right", 40, 0, 20, 15, -20, 0,
       {{59, 0, {}}, {60, 0, {{0, 0}}}, {76, 0, {{1, 0}}}}},
      {"a negative offset moves the whole map down", 0, 0, 20, 15, 0, -20,
       {{0, 19, {}}, {0, 20, {{0, 0}}}, {0, 36, {{0, 1}}}}},
      {"scrolled to the last column", 0, 0, 20, 15, 16 * 10, 16 * 3,
       {{0, 0, {{10, 3}}}, {159, 0, {{19, 3}}}, {160, 0, {}}}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Without this the pixels of the case before would still be on the page and could pass for
    // drawn or hide a missing cell.
    VekClear(kUntouched);
    SetUpMap(c.viewLeft, c.viewTop, c.mapWidth, c.mapHeight);
    map_.Draw(c.pixelX, c.pixelY);
    for (const Probe& p : c.probes) {
      const uint8_t expected =
          p.cell ? ColourOfTile(CellValue(p.cell->first, p.cell->second)) : kUntouched;
      EXPECT_EQ(Pixel(p.x, p.y), expected) << "at (" << p.x << ", " << p.y << ")";
    }
  }
}

// Tiles of 8 x 4: columns step by the width, rows by the height, and each
// offset is taken from its own size.
TEST_F(EditorUnitTest, DrawKeepsTileWidthAndHeightApart) {
  // These tiles live on the stack, so the map must not be asked to free them; the zeroed arrays
  // supply the high bytes of the size words.
  std::array<std::array<uint8_t, 8 * 4 + 4>, 2> tiles{};
  TileMap map;
  map.Init(10, 20, 40, 12);
  map.Setup(6, 6, 8, 4);
  for (size_t t = 0; t < 2; ++t) {
    tiles[t][0] = 8;
    tiles[t][2] = 4;
    std::memset(tiles[t].data() + 4, static_cast<int>(60 + t), 8 * 4);
    map.Tiles[t] = tiles[t].data();
  }
  map.TileCount = 2;
  map.Cells[2][1] = 1;
  auto pixel = [](int x, int y) { return CurrentPageBase[y * 320 + x]; };

  VekClear(kUntouched);
  map.Draw(0, 0);
  EXPECT_EQ(pixel(10 + 16, 20 + 4), 61);  // cell (2, 1)
  EXPECT_EQ(pixel(10 + 15, 20 + 4), 60);
  EXPECT_EQ(pixel(10 + 16, 20 + 3), 60);
  EXPECT_EQ(pixel(10 + 47, 20 + 19), 60);  // last cell: column 5, row 12 div 4 + 1
  // The two limits differ here. Columns end with the map, 6 x 8 = 48 pixels, although the view
  // would allow one more; rows end with the view at row 4, 5 x 4 = 20 pixels, although the map has
  // a sixth.
  EXPECT_EQ(pixel(10 + 48, 20), kUntouched);
  EXPECT_EQ(pixel(10, 20 + 20), kUntouched);

  VekClear(kUntouched);
  map.Draw(12, 6);  // column 1 from 4 pixels in, row 1 from 2 pixels in
  // Column 2 starts at 16 - 12 = 4 pixels right of the view's corner, and row 1 covers y 18 to 21,
  // so y 22 already belongs to row 2.
  EXPECT_EQ(pixel(10 + 4, 20 - 2), 61);  // cell (2, 1)
  EXPECT_EQ(pixel(10 + 3, 20 - 2), 60);
  EXPECT_EQ(pixel(10 + 4, 20 + 2), 60);
  EXPECT_EQ(pixel(10 - 4, 20 - 2), 60);  // cell (1, 1) starts before the corner
  EXPECT_EQ(pixel(10 - 5, 20 - 2), kUntouched);
  EXPECT_EQ(pixel(10 - 4, 20 - 3), kUntouched);
}

TEST(MapFileName, AddsTheExtensionOnlyToNamesWithoutADot) {
  EXPECT_EQ(MapFileName("LEVEL1"), "LEVEL1.VKM");
  EXPECT_EQ(MapFileName("level.map"), "level.map");
  EXPECT_EQ(MapFileName("maps.old/LEVEL1"), "maps.old/LEVEL1.VKM");  // a folder's dot doesn't count
  EXPECT_EQ(MapFileName("./sub/GARDEN"), "./sub/GARDEN.VKM");
  EXPECT_EQ(MapFileName("../maps/L.1"), "../maps/L.1");
  // An overlong name is shortened rather than refused: 300 letters come back as 255 characters.
  EXPECT_EQ(MapFileName(std::string(300, 'A')).size(), 255u);
}

// A map of 10 x 8 cells with two tiles of 16 x 12, the tiles in the heap.
// Neither the map nor its tiles are square, so swapped words show.
class MapFileTest : public EditorUnitTest {
 protected:
  void SetUp() override {
    EditorUnitTest::SetUp();
    map_.Init(0, 0, 200, 180);
    map_.Setup(10, 8, 16, 12);
    for (int t = 0; t < 2; ++t) {
      // The corners are inclusive, so (0, 0) to (15, 11) gives 16 x 12 pixels.
      ASSERT_TRUE(VekGetImage(map_.Tiles[t], 0, 0, 15, 11, true));
      // Tile 0 holds 0 to 6 and tile 1 holds 100 to 106, so their first pixels tell them apart. A
      // cycle of 7 doesn't divide the width of 16, so neighbouring rows differ as well.
      for (int i = 0; i < 16 * 12; ++i) map_.Tiles[t][4 + i] = static_cast<uint8_t>(t * 100 + i % 7);
    }
    map_.TileCount = 2;
    map_.Cells[3][4] = 1;
    map_.Cells[150][190] = 1;  // beyond the map's size, kept all the same
  }

  std::string Name(const std::string& name) const { return folder_.Name(name); }

  TileMap map_;
};

// Two size words and one byte for each pixel: 4 + 192 = 196.
constexpr size_t kTileRecord = 16 * 12 + 4;
// Header, tile records, then the full 200 x 200 grid whatever the map's size: 12 + 392 + 40000 =
// 40404 bytes.
constexpr size_t kTwoTileFileSize = 12 + 2 * kTileRecord + 40000;

TEST_F(MapFileTest, SaveWritesTheLayoutAndLoadReadsItBack) {
  ASSERT_TRUE(map_.Save(Name("LEVEL1")));
  const std::vector<uint8_t> bytes = ReadBytes(Name("LEVEL1.VKM"));
  ASSERT_EQ(bytes.size(), kTwoTileFileSize);
  // Six words, low byte first: magic number, tile count, map width, map height, tile width and
  // tile height.
  const std::vector<uint8_t> header = {0xD2, 0x04, 2, 0, 10, 0, 8, 0, 16, 0, 12, 0};
  EXPECT_TRUE(std::equal(header.begin(), header.end(), bytes.begin()));
  EXPECT_EQ(bytes[12], 16);                                 // tile 0's own size words
  EXPECT_EQ(bytes[14], 12);
  EXPECT_EQ(bytes[12 + kTileRecord + 4], 100);              // tile 1's first pixel
  EXPECT_EQ(bytes[12 + 2 * kTileRecord + 3 * 200 + 4], 1);  // cells column by column
  EXPECT_EQ(bytes[12 + 2 * kTileRecord + 150 * 200 + 190], 1);

  TileMap loaded;
  loaded.Init(0, 0, 200, 180);
  ASSERT_EQ(loaded.Load(Name("LEVEL1")), MapLoad::Loaded);
  EXPECT_EQ(loaded.MapWidth, 10);
  EXPECT_EQ(loaded.MapHeight, 8);
  EXPECT_EQ(loaded.TileWidth, 16);
  EXPECT_EQ(loaded.TileHeight, 12);
  EXPECT_EQ(loaded.TileCount, 2);
  for (int t = 0; t < 2; ++t)
    EXPECT_EQ(std::memcmp(loaded.Tiles[t], map_.Tiles[t], kTileRecord), 0) << "tile " << t;
  // Compares the whole grid, including the cell at (150, 190) outside the 10 x 8 map.
  EXPECT_EQ(std::memcmp(loaded.Cells, map_.Cells, sizeof map_.Cells), 0);
}

TEST_F(MapFileTest, AFailedSaveLeavesThePreviousFileAndNoTemporary) {
  ASSERT_TRUE(map_.Save(Name("LEVEL1")));
  const std::vector<uint8_t> before = ReadBytes(Name("LEVEL1.VKM"));
  // Makes the map differ from the file on disk, so a save that reported failure but still replaced
  // the file would show.
  map_.Cells[0][0] = 1;
  for (int failing : {1, 4, 8, 9}) {  // header, header, a tile, the cells
    SCOPED_TRACE(failing);
    pc::FailNthWrite(failing);
    EXPECT_FALSE(map_.Save(Name("LEVEL1")));
    pc::FailNthWrite(0);
    EXPECT_EQ(ReadBytes(Name("LEVEL1.VKM")), before);
    // The saved map must be the folder's one entry; a temporary left behind would make it two.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.path()),
                            std::filesystem::directory_iterator()),
              1);
  }
  EXPECT_FALSE(map_.Save(Name("missing/LEVEL1")));
}

TEST_F(MapFileTest, SaveReplacesAFileThatDiffersOnlyInCase) {
  WriteBytes(Name("level1.vkm"), {1, 2, 3});
  ASSERT_TRUE(map_.Save(Name("LEVEL1")));
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.path()))
    names.push_back(entry.path().filename().string());
  // The old file's spelling stays and no second name appears; the size below shows that its three
  // bytes were really replaced.
  EXPECT_EQ(names, std::vector<std::string>{"level1.vkm"});
  EXPECT_EQ(ReadBytes(Name("level1.vkm")).size(), kTwoTileFileSize);
}

// Stores a word low byte first, so -1 becomes FF FF. It overwrites and never grows the vector: at
// + 1 has to be inside it.
void PutWord(std::vector<uint8_t>& bytes, size_t at, int16_t value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>((static_cast<uint16_t>(value) >> 8) & 0xFF);
}

// One way to damage a good file. Each spoil gets a fresh copy, so a refusal has just that one
// cause.
struct Refusal {
  const char* name;
  std::function<void(std::vector<uint8_t>&)> spoil;
};

TEST_F(MapFileTest, LoadRefusesFilesOutsideTheMapsLimitsAndKeepsTheMap) {
  ASSERT_TRUE(map_.Save(Name("GOOD")));
  const std::vector<uint8_t> good = ReadBytes(Name("GOOD.VKM"));
  constexpr size_t kCells = 12 + 2 * kTileRecord;
  // The words at 2 to 10 are the header's counts and sizes. 256 x 256 is 65536 pixels, one over
  // the limit even before the size words. The last case spoils cell (199, 199), far outside the 10
  // x 8 map, with tile 2, the first number not below the count: cells outside the map are checked
  // too.
  const std::vector<Refusal> refusals = {
      {"wrong magic number", [](auto& b) { b[0] = 0xD3; }},
      {"no tiles", [](auto& b) { PutWord(b, 2, 0); }},
      {"negative tile count", [](auto& b) { PutWord(b, 2, -1); }},
      {"more than 256 tiles", [](auto& b) { PutWord(b, 2, 257); }},
      {"map width 0", [](auto& b) { PutWord(b, 4, 0); }},
      {"map width 201", [](auto& b) { PutWord(b, 4, 201); }},
      {"map height 0", [](auto& b) { PutWord(b, 6, 0); }},
      {"map height 201", [](auto& b) { PutWord(b, 6, 201); }},
      {"tile width 0", [](auto& b) { PutWord(b, 8, 0); }},
      {"negative tile height", [](auto& b) { PutWord(b, 10, -12); }},
      {"tile over 65535 bytes", [](auto& b) { PutWord(b, 8, 256); PutWord(b, 10, 256); }},
      {"record width disagrees", [](auto& b) { PutWord(b, 12 + kTileRecord, 15); }},
      {"record height disagrees", [](auto& b) { PutWord(b, 12 + 2, 13); }},
      {"one byte short", [](auto& b) { b.pop_back(); }},
      {"header cut short", [](auto& b) { b.resize(7); }},
      {"empty file", [](auto& b) { b.clear(); }},
      {"tile count larger than the tiles", [](auto& b) { PutWord(b, 2, 3); }},
      {"cell names a tile not below the count", [](auto& b) { b[kCells + 39999] = 2; }},
  };
  std::vector<uint8_t> cellsBefore(&map_.Cells[0][0], &map_.Cells[0][0] + kCellBytes);
  const uint32_t freeBefore = pc::MemAvail();
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.name);
    std::vector<uint8_t> bytes = good;
    r.spoil(bytes);
    WriteBytes(Name("BAD.VKM"), bytes);
    EXPECT_EQ(map_.Load(Name("BAD")), MapLoad::Invalid);
    EXPECT_EQ(map_.TileCount, 2);
    EXPECT_EQ(map_.MapWidth, 10);
    EXPECT_EQ(map_.TileWidth, 16);
    EXPECT_EQ(map_.Tiles[0][4], 0);
    EXPECT_TRUE(std::equal(cellsBefore.begin(), cellsBefore.end(), &map_.Cells[0][0]));
    // Tiles allocated before the fault was found must have been given back.
    EXPECT_EQ(pc::MemAvail(), freeBefore);
  }
  EXPECT_EQ(map_.Load(Name("NOWHERE")), MapLoad::Missing);
}

TEST_F(MapFileTest, LoadWithoutRoomForTheTilesKeepsTheMapAndTheHeap) {
  // Starts as header and zeroed cells alone; the tiles are put in between afterwards. All values
  // are within the map's limits, so the heap is the one reason left to refuse the file.
  std::vector<uint8_t> big(12 + 40000, 0);
  PutWord(big, 0, kMapMagic);
  PutWord(big, 2, 40);
  PutWord(big, 4, 5);
  PutWord(big, 6, 5);
  PutWord(big, 8, 200);
  PutWord(big, 10, 200);
  std::vector<uint8_t> tile(200 * 200 + 4, 3);
  PutWord(tile, 0, 200);
  PutWord(tile, 2, 200);
  for (size_t t = 0; t < 40; ++t) {
    // Tile t goes right behind the t tiles already there, at 12 + t x 40004, which pushes the
    // cells on to the end.
    big.insert(big.begin() + static_cast<std::ptrdiff_t>(12 + t * tile.size()), tile.begin(), tile.end());
  }
  WriteBytes(Name("HUGE.VKM"), big);  // 40 tiles of 40004 bytes: 1.6 MB
  const uint32_t freeBefore = pc::MemAvail();
  // The fixture's heap is 655360 bytes and holds at most 16 such tiles, so the load has to fail
  // part-way and still leave the old map and the free memory unchanged.
  EXPECT_EQ(map_.Load(Name("HUGE")), MapLoad::NoMemory);
  EXPECT_EQ(map_.TileCount, 2);
  EXPECT_EQ(map_.TileWidth, 16);
  EXPECT_EQ(pc::MemAvail(), freeBefore);
}

// The editor's map and copy buffer point into the machine's heap: a new
// machine starts the editor without them, so that loading a map frees no
// tile of the old heap.
TEST(EditorState, APowerOnLeavesNoTileOfTheOldHeap) {
  tiledit_test::StartEditorUnits("");
  Map.Init(0, 0, 200, 180);
  Map.Setup(4, 4, 2, 2);
  const uint8_t pixels[4] = {1, 2, 3, 4};
  // AddTile takes the bare pixels, 2 x 2 here, without the size words in front.
  ASSERT_TRUE(Map.AddTile(pixels));
  ASSERT_TRUE(VekGetImage(CopyTile, 0, 0, 1, 1, true));
  MapFile = "LEVEL1";
  VekClose();

  // The second start is the step under test: the map, copy buffer and file name set above must all
  // be gone after it.
  tiledit_test::StartEditorUnits("");
  EXPECT_EQ(Map.TileCount, 0);
  EXPECT_EQ(Map.Tiles[0], nullptr);
  EXPECT_EQ(Map.MapWidth, 0);
  EXPECT_EQ(CopyTile, nullptr);
  EXPECT_EQ(MapFile, "");
  VekClose();
}

}  // namespace
