// The converter's options: the help, usage errors, and --tiles cutting a
// sheet into a new map or onto the end of an existing one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcx_builder.h"
#include "program_runner.h"

namespace {

// Runs the converter as a user would, each time in a Sandbox folder of its own, and judges it by
// exit status, printed text and the files left behind. Where a run must change nothing, a snapshot
// of the folder is taken after the set-up and compared with one taken after the run. The tile
// tests read the map file byte by byte: a 12-byte header of six words, then the tiles, each led by
// its own width and height words, then 40000 cell bytes. Word, MapLength and ExpectSheetTiles
// share that layout, and MapFileOf builds maps in it, so a change to the format has to be made in
// all of them.
const fs::path kPictures = PICTURE_DIR;

TEST(Help, ListsEveryModeAndKeepsItsPromises) {
  for (const char* option : {"-h", "--help"}) {
    Sandbox box;
    // The last argument supplies an answer for each of three file names, so a run that went on to
    // ask for them could carry on and write files. The checks below show that the help stops
    // before that.
    const RunResult run = RunImgconv(box, {option}, "PIC.PCX\nOUT\nOUT.PAL\n");
    EXPECT_EQ(run.status, 0) << option;
    for (const char* mode : {"[input [output [palette]]]", "--palette", "--dither", "--no-dither",
                             "--to-png", "--tiles", "--map", "--version", "--transparent", "--set",
                             "--frames", "--region", "--unique"}) {
      EXPECT_NE(run.out.find(mode), std::string::npos) << option << " lacks " << mode;
    }
    EXPECT_EQ(run.out.find("Input PCX file"), std::string::npos) << option;
    EXPECT_TRUE(box.Snapshot().empty()) << option;
  }
  // The input name is checked as typed: the help says so, and promises no
  // ".PCX" for a name given without one.
  Sandbox box;
  const std::string help = RunImgconv(box, {"--help"}).out;
  EXPECT_EQ(help.find("(\".PCX\" is added"), std::string::npos);
  EXPECT_NE(help.find("checked as typed"), std::string::npos);
}

TEST(Usage, WrongCommandLinesEndWithStatus2AndTouchNothing) {
  // Each line breaks one rule of the command line: an unknown or misspelt option, too few or too
  // many names, a tile size of 0, without a height or just past 26x28, --map without --tiles, or
  // two modes at once.
  const std::vector<std::vector<std::string>> cases = {
      {"-x"},
      {"--pallete", "P.PAL", "IN.PCX", "OUT", "OUT.PAL"},
      {"IN.PCX", "--palette"},
      {"--to-png", "A.VKI", "A.PAL"},
      {"--to-png", "A.VKI", "A.PAL", "B.PNG", "C"},
      {"--tiles", "16x16", "SHEET.PNG"},
      {"--tiles", "27x16", "SHEET.PNG", "MAP"},
      {"--tiles", "16x29", "SHEET.PNG", "MAP"},
      {"--tiles", "0x8", "SHEET.PNG", "MAP"},
      {"--tiles", "16", "SHEET.PNG", "MAP"},
      {"--tiles", "16x16", "--map", "201x15", "SHEET.PNG", "MAP"},
      {"--map", "20x15", "IN.PCX", "OUT", "OUT.PAL"},
      {"--to-png", "--tiles=8x8", "A", "B", "C"},
  };
  for (const auto& args : cases) {
    Sandbox box;
    // A valid picture is in place so that the cases naming IN.PCX fail for their arguments and not
    // for a missing file.
    WriteFile(box / "IN.PCX", PcxFile(SizeCorners(2, 2), {1, 2, 3, 4}));
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, args, "A\nB\nC\n");
    // Status 2 marks a wrong command line; a refusal of the files themselves ends with 1, as the
    // Tiles tests expect.
    EXPECT_EQ(run.status, 2) << args[0] << " " << run.out;
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(run.out.rfind("imgconv: ", 0), 0u) << run.out;
    EXPECT_TRUE(box.Snapshot() == before) << args[0];
  }
}

TEST(Usage, DashDashEndsTheOptions) {
  Sandbox box;
  // The name starts like the -h option, so it can be taken as a file only because "--" comes
  // before it.
  WriteFile(box / "-h.PCX", PcxFile(SizeCorners(2, 2), {1, 2, 3, 4}));
  const RunResult run = RunImgconv(box, {"--", "-h.PCX", "OUT", "OUT.PAL"});
  EXPECT_EQ(run.status, 0) << run.out;
  // 2 x 2 pixels and 4 bytes besides.
  EXPECT_EQ(ReadFile(box / "OUT.VKI").size(), 8u);
}

// Reads a signed 16-bit word, low byte first: D2h 04h gives 04D2h, which is 1234. The caller must
// make sure that b reaches at + 1, as nothing is checked here.
int Word(const Bytes& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

// 256 pixels after the two size words, 260 bytes in all.
constexpr size_t kTile = 16 * 16 + 4;
// Holds for 16x16 tiles only. Twelve tiles give 12 + 12 * 260 + 40000 = 43132 bytes.
size_t MapLength(int tiles) { return 12 + static_cast<size_t>(tiles) * kTile + 40000; }

// The 64 x 48 sheet holds 4 x 3 tiles, tile t filled with colour t + 1 and
// its top-left pixel 100 + t.
void ExpectSheetTiles(const Bytes& map, int first_tile) {
  for (int t = 0; t < 12; ++t) {
    // first_tile is the number of tiles already in the map before the sheet's: 12 of them put the
    // sheet's first tile at 12 + 12 * 260 = 3132.
    const size_t at = 12 + static_cast<size_t>(first_tile + t) * kTile;
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_EQ(Word(map, at), 16);
    ASSERT_EQ(Word(map, at + 2), 16);
    EXPECT_EQ(map[at + 4], 100 + t) << "tile " << t;
    for (size_t i = 1; i < 256; ++i) ASSERT_EQ(map[at + 4 + i], t + 1) << "tile " << t << " pixel " << i;
  }
}

TEST(Tiles, CutASheetIntoANewMap) {
  Sandbox box;
  fs::copy_file(kPictures / "sheet.png", box / "SHEET.PNG");
  const RunResult run = RunImgconv(box, {"--tiles", "16x16", "SHEET.PNG", "LEVEL", "LEVEL.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.lines.back(), "Conversion done.");
  const Bytes map = ReadFile(box / "LEVEL.VKM");
  ASSERT_EQ(map.size(), MapLength(12));
  // In file order: the mark 1234, the number of tiles, the map's width and height in cells, then
  // the tile's width and height. 20 x 15 is what a new map gets when --map isn't given.
  EXPECT_EQ((std::vector<int>{Word(map, 0), Word(map, 2), Word(map, 4), Word(map, 6), Word(map, 8),
                              Word(map, 10)}),
            (std::vector<int>{1234, 12, 20, 15, 16, 16}));
  ExpectSheetTiles(map, 0);
  EXPECT_EQ(Bytes(map.end() - 40000, map.end()), Bytes(40000, 0));
  EXPECT_EQ(ReadFile(box / "LEVEL.PAL").size(), 768u);
  // The sheet, the map and the palette; no other file may be left over.
  EXPECT_EQ(box.Snapshot().size(), 3u);
}

TEST(Tiles, AppendToAMapOfTheSameTileSizeKeepingItsCells) {
  Sandbox box;
  fs::copy_file(kPictures / "sheet.png", box / "SHEET.PNG");
  // Takes the options with "=" and leaves out the palette name, unlike the test above. The map
  // size differs from 20 x 15 so that a reset to the default would show later.
  ASSERT_EQ(RunImgconv(box, {"--tiles=16x16", "--map=30x10", "SHEET.PNG", "LEVEL"}).status, 0);
  Bytes map = ReadFile(box / "LEVEL.VKM");
  Bytes cells(40000);
  // The values stay within 0 to 11, the tiles the map holds, since a cell past the last tile makes
  // the map refused. The changing pattern would also show cells that had been shifted or cleared.
  for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<uint8_t>(i % 12);
  std::copy(cells.begin(), cells.end(), map.end() - 40000);
  WriteFile(box / "LEVEL.VKM", map);

  const RunResult run = RunImgconv(box, {"--tiles", "16x16", "SHEET.PNG", "LEVEL"});
  ASSERT_EQ(run.status, 0) << run.out;
  const Bytes after = ReadFile(box / "LEVEL.VKM");
  ASSERT_EQ(after.size(), MapLength(24));
  EXPECT_EQ(Word(after, 2), 24);
  // The second run gives no --map, so 30 x 10 can only have come from the existing file.
  EXPECT_EQ(Word(after, 4), 30);
  EXPECT_EQ(Word(after, 6), 10);
  // The twelve old tiles must stay byte for byte where they were, because the cells name tiles by
  // number.
  EXPECT_EQ(Bytes(after.begin() + 12, after.begin() + 12 + 12 * kTile),
            Bytes(map.begin() + 12, map.begin() + 12 + 12 * kTile));
  ExpectSheetTiles(after, 12);
  EXPECT_EQ(Bytes(after.end() - 40000, after.end()), cells);
}

// A map file of `tiles` tiles of tw x th, every cell 0.
Bytes MapFileOf(int tiles, int tw, int th) {
  const auto lo = [](int v) { return static_cast<uint8_t>(v & 0xFF); };
  const auto hi = [](int v) { return static_cast<uint8_t>(v >> 8); };
  // Starts with the mark 1234, low byte first, and describes a map of 5 x 5 cells. The number of
  // tiles is written as given, so 0 makes a header with no tiles behind it.
  Bytes map = {0xD2, 0x04, lo(tiles), hi(tiles), 5, 0, 5, 0, lo(tw), hi(tw), lo(th), hi(th)};
  for (int t = 0; t < tiles; ++t) {
    map.insert(map.end(), {lo(tw), hi(tw), lo(th), hi(th)});
    map.insert(map.end(), static_cast<size_t>(tw * th), 1);
  }
  map.insert(map.end(), 40000, 0);
  return map;
}

// --tiles adds to exactly the maps the editor loads. The editor also loads
// tiles larger than --tiles cuts: such a map is taken as a map but can't get
// tiles of its own size, so it is refused for its size, not as damaged.
TEST(Tiles, AppendsToTheMapsTheEditorLoadsOnly) {
  Bytes cell_past_last = MapFileOf(2, 16, 16);
  // Two tiles are numbered 0 and 1, so 2 is the first number that names no tile.
  cell_past_last.back() = 2;
  Bytes tile_words_differ = MapFileOf(2, 16, 16);
  // Offset 272 is the low byte of the second tile's width word; its pixels and the length of the
  // file stay as they were.
  tile_words_differ[12 + kTile] = 8;  // the second tile says 8 pixels wide
  Bytes longer = MapFileOf(1, 16, 16);
  // The extra bytes follow the cells, so everything a map needs is still in its place.
  longer.insert(longer.end(), 100, 9);
  const struct {
    const char* what;
    Bytes map;
    int status;
    const char* message;
  } cases[] = {
      {"no tiles", MapFileOf(0, 16, 16), 1, "sizes the editor doesn't open"},
      {"a cell past the last tile", cell_past_last, 1, "a cell names a tile the map doesn't hold"},
      {"a tile's size words differ", tile_words_differ, 1, "a tile's size words aren't the map's"},
      {"tiles larger than --tiles cuts", MapFileOf(1, 32, 32), 1,
       "its tiles are 32x32, not 16x16: --tiles cuts tiles of at most 26x28"},
      {"a longer file of one tile", longer, 0, "Tiles 1 to 12 of LEVEL.VKM"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    fs::copy_file(kPictures / "sheet.png", box / "SHEET.PNG");
    WriteFile(box / "LEVEL.VKM", c.map);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"--tiles", "16x16", "SHEET.PNG", "LEVEL"});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
    if (c.status == 0) {
      // One old tile and twelve new ones. The length is exact, so the 100 extra bytes aren't
      // carried over into the new file.
      EXPECT_EQ(ReadFile(box / "LEVEL.VKM").size(), MapLength(13)) << c.what;
    } else {
      EXPECT_TRUE(box.Snapshot() == before) << c.what;
    }
  }
}

TEST(Tiles, DropsEdgeStripsWithAWarning) {
  Sandbox box;
  fs::copy_file(kPictures / "few.png", box / "FEW.PNG");  // 40 x 24
  const RunResult run = RunImgconv(box, {"--tiles", "16x16", "FEW.PNG", "M"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("the rightmost 8 columns"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("the bottom 8 rows"), std::string::npos) << run.out;
  // Only 2 x 1 whole tiles fit into 40 x 24; the leftover 8 columns and 8 rows yield none.
  EXPECT_EQ(ReadFile(box / "M.VKM").size(), MapLength(2));
}

// Tiles whose width and height differ: a sheet of 3 x 2 whole tiles and a
// strip one pixel short of a tile each way, every pixel its own value. Each tile must
// hold the sheet's pixels under it, rows stepping by the tile height.
TEST(Tiles, CutsTilesWiderOrTallerThanTheyAreHigh) {
  const struct {
    int tw, th;
  } sizes[] = {{8, 12}, {1, 28}, {26, 1}};
  for (const auto& size : sizes) {
    const std::string tiles = std::to_string(size.tw) + "x" + std::to_string(size.th);
    SCOPED_TRACE(tiles);
    // For 8x12 this is 31 x 35: three tiles across with 7 columns over, two down with 11 rows
    // over. A side of 1 leaves nothing over.
    const int width = 4 * size.tw - 1, height = 3 * size.th - 1;
    // A step right adds 7 and a step down 13, modulo 251, so a tile cut one pixel off in either
    // direction doesn't match.
    const auto pixel = [&](int x, int y) { return static_cast<uint8_t>((x * 7 + y * 13) % 251); };
    Bytes pixels;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(pixel(x, y));
    Sandbox box;
    // Values reach 250, and a bare byte of C0h or more would be read as a run count, so the pixels
    // go through EncodeLiterals.
    WriteFile(box / "SHEET.PCX", PcxFile(SizeCorners(width, height), EncodeLiterals(pixels)));
    const RunResult run = RunImgconv(box, {"--tiles", tiles, "SHEET.PCX", "M"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_NE(run.out.find("Tiles 0 to 5 of M.VKM: 3 x 2 tiles of " + tiles), std::string::npos)
        << run.out;
    // Compares whether the warning was printed with whether it was due: a tile one pixel wide
    // leaves no strip, so there the text must be missing.
    EXPECT_EQ(run.out.find("the rightmost " + std::to_string(size.tw - 1) + " columns") !=
                  std::string::npos,
              size.tw > 1)
        << run.out;
    EXPECT_EQ(run.out.find("the bottom " + std::to_string(size.th - 1) + " rows") != std::string::npos,
              size.th > 1)
        << run.out;

    const Bytes map = ReadFile(box / "M.VKM");
    const auto tile_bytes = static_cast<size_t>(size.tw * size.th + 4);
    ASSERT_EQ(map.size(), 12 + 6 * tile_bytes + 40000);
    EXPECT_EQ(map[2], 6);
    for (int t = 0; t < 6; ++t) {
      const uint8_t* tile = map.data() + 12 + static_cast<size_t>(t) * tile_bytes;
      ASSERT_EQ(tile[0] | tile[1] << 8, size.tw) << "tile " << t;
      ASSERT_EQ(tile[2] | tile[3] << 8, size.th) << "tile " << t;
      for (int y = 0; y < size.th; ++y) {
        for (int x = 0; x < size.tw; ++x) {
          // Tiles are numbered along the rows, three to a row. Tile 4 of 8x12 is in column 1 of
          // row 1, so its first pixel is the sheet's pixel 8,12.
          ASSERT_EQ(tile[4 + y * size.tw + x], pixel(t % 3 * size.tw + x, t / 3 * size.th + y))
              << "tile " << t << " pixel " << x << "," << y;
        }
      }
    }
  }
}

TEST(Tiles, TakesASheetLargerThanAKitImage) {
  Sandbox box;
  // 512 x 128 pixels: 65536, more than one kit image holds, and 256 tiles.
  Bytes data;
  for (int row = 0; row < 128; ++row) {
    // FFh is a run of 63, so eight of them make 504 pixels, and the C8h run of 8 completes the row
    // of 512.
    for (int run = 0; run < 8; ++run) data.insert(data.end(), {0xFF, static_cast<uint8_t>(run)});
    data.insert(data.end(), {0xC8, 9});
  }
  WriteFile(box / "BIG.PCX", PcxFile(SizeCorners(512, 128), data));
  const RunResult run = RunImgconv(box, {"--tiles", "16x16", "BIG.PCX", "M"});
  ASSERT_EQ(run.status, 0) << run.out;
  // 32 x 8 tiles are exactly the 256 a map may hold, so this is also the largest count accepted.
  EXPECT_EQ(ReadFile(box / "M.VKM").size(), MapLength(256));
}

TEST(Tiles, RefusalsWriteNothing) {
  // One tile of 8x8 on a map of 5 x 5 cells, sound in itself, so that it can be refused only for
  // what the command line asks of it.
  Bytes other_map = Bytes{0xD2, 0x04, 1, 0, 5, 0, 5, 0, 8, 0, 8, 0};
  const Bytes tile = {8, 0, 8, 0};
  other_map.insert(other_map.end(), tile.begin(), tile.end());
  other_map.insert(other_map.end(), 64, 3);
  other_map.insert(other_map.end(), 40000, 0);
  // 250 tiles leave room for six more, fewer than the twelve the sheet gives.
  Bytes nearly_full = {0xD2, 0x04, 250, 0, 5, 0, 5, 0, 16, 0, 16, 0};
  for (int t = 0; t < 250; ++t) {
    nearly_full.insert(nearly_full.end(), {16, 0, 16, 0});
    nearly_full.insert(nearly_full.end(), 256, static_cast<uint8_t>(t));
  }
  nearly_full.insert(nearly_full.end(), 40000, 0);
  const struct {
    const char* what;
    Bytes map;  // LEVEL.VKM before, or none
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {"tile size differs", other_map, {"--tiles", "16x16", "SHEET.PNG", "LEVEL", "L.PAL"},
       "its tiles are 8x8, not 16x16"},
      {"more than 256 tiles", nearly_full, {"--tiles", "16x16", "SHEET.PNG", "LEVEL", "L.PAL"},
       "12 tiles after the map's 250 make 262; a map holds at most 256"},
      {"256 tiles from a sheet alone", {}, {"--tiles", "1x1", "SHEET.PNG", "LEVEL"},
       "the sheet gives 3072 tiles; a map holds at most 256"},
      {"not a map", Bytes(50000, 7), {"--tiles", "16x16", "SHEET.PNG", "LEVEL"}, "not a map file"},
      {"--map for an existing map", other_map, {"--tiles", "8x8", "--map", "9x9", "SHEET.PNG", "LEVEL"},
       "--map sizes only a new one"},
      {"sheet smaller than a tile", {}, {"--tiles", "16x16", "TINY.PCX", "LEVEL"},
       "smaller than one tile"},
      {"region smaller than a tile", {}, {"--tiles", "16x16", "--region", "0,0,15,48", "SHEET.PNG", "LEVEL"},
       "the region is smaller than one tile of 16x16"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    fs::copy_file(kPictures / "sheet.png", box / "SHEET.PNG");
    WriteFile(box / "TINY.PCX", PcxFile(SizeCorners(4, 4), Bytes(16, 1)));
    // An empty map in a case means there is no LEVEL.VKM, so the run would have to make a new one.
    if (!c.map.empty()) WriteFile(box / "LEVEL.VKM", c.map);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, c.args);
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
    // Covers the palette too: cases that name L.PAL must not leave it behind when the map is
    // refused.
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

}  // namespace
