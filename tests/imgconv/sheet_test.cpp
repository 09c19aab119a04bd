// --tiles on big sheets: a region of the sheet, tiles that repeat left out,
// and a sheet of too many tiles refused from its header.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pcx_builder.h"
#include "pillow_dump.h"
#include "program_runner.h"

namespace {

int Word(const Bytes& b, size_t at) { return static_cast<int16_t>(b[at] | b[at + 1] << 8); }

// Tile t's pixels in a map of w x h tiles.
Bytes Tile(const Bytes& map, int t, int w, int h) {
  const size_t block = static_cast<size_t>(w * h + 4);
  const auto at = map.begin() + static_cast<long>(12 + static_cast<size_t>(t) * block + 4);
  return Bytes(at, at + w * h);
}

TEST(SheetRegion, CutsOnlyThePartGiven) {
  Sandbox box;
  fs::copy_file(kPictures / "sheet.png", box / "SHEET.PNG");
  // Tiles 5 and 6 of the 4 x 3 sheet: filled with 6 and 7, corners 105, 106.
  const RunResult run = RunImgconv(box, {"--tiles", "16x16", "--region", "16,16,32,16", "SHEET.PNG", "LEVEL"});
  ASSERT_EQ(run.status, 0) << run.out;
  const Bytes map = ReadFile(box / "LEVEL.VKM");
  ASSERT_EQ(Word(map, 2), 2);
  for (int t = 0; t < 2; ++t) {
    const Bytes tile = Tile(map, t, 16, 16);
    EXPECT_EQ(tile[0], 105 + t);
    EXPECT_EQ(tile[1], 6 + t);
    EXPECT_EQ(tile[255], 6 + t);
  }
}

// A sheet of 4 x 2 tiles of 8 x 8: A B A C / B B D A.
Bytes RepeatingSheet() {
  const uint8_t tiles[] = {1, 2, 1, 3, 2, 2, 4, 1};
  Bytes pixels(32 * 16);
  for (size_t y = 0; y < 16; ++y) {
    for (size_t x = 0; x < 32; ++x) {
      const uint8_t t = tiles[y / 8 * 4 + x / 8];
      pixels[y * 32 + x] = x % 8 == y % 8 ? static_cast<uint8_t>(t + 10) : t;  // a diagonal of its own
    }
  }
  return PcxFile(SizeCorners(32, 16), pixels);
}

TEST(SheetUnique, LeavesOutTilesThatRepeatOneBefore) {
  Sandbox box;
  WriteFile(box / "SHEET.PCX", RepeatingSheet());
  const RunResult run = RunImgconv(box, {"--tiles", "8x8", "--unique", "SHEET.PCX", "LEVEL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("4 of the 8 tiles repeat one before them"), std::string::npos) << run.out;
  Bytes map = ReadFile(box / "LEVEL.VKM");
  ASSERT_EQ(Word(map, 2), 4);
  for (int t = 0; t < 4; ++t) EXPECT_EQ(Tile(map, t, 8, 8)[1], t + 1) << "tile " << t;  // A B C D

  // Into the map again: every tile is there already; a region of C D A adds
  // nothing either, and without --unique all 8 come.
  const RunResult again = RunImgconv(box, {"--tiles", "8x8", "--unique", "SHEET.PCX", "LEVEL"});
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_NE(again.out.find("No tile added"), std::string::npos) << again.out;
  EXPECT_EQ(ReadFile(box / "LEVEL.VKM"), map);
  ASSERT_EQ(RunImgconv(box, {"--tiles", "8x8", "SHEET.PCX", "LEVEL"}).status, 0);
  EXPECT_EQ(Word(ReadFile(box / "LEVEL.VKM"), 2), 12);
}

TEST(SheetRefusal, TooManyTilesOrARegionPastTheSheetIsToldFromTheHeader) {
  // sheet.png cut off inside its image data: only what the header says is
  // there to read, so a refusal that names the tiles came before decoding.
  Bytes png = ReadFile(kPictures / "sheet.png");
  const std::string text(png.begin(), png.end());
  const size_t idat = text.find("IDAT");
  ASSERT_NE(idat, std::string::npos);
  png.resize(idat + 8);
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* line;
    const char* why;
  } cases[] = {
      {"3072 tiles", {"--tiles", "1x1", "CUT.PNG", "LEVEL"}, "!! Error cutting CUT.PNG into tiles.",
       "the sheet gives 3072 tiles; a map holds at most 256"},
      {"a region of 512 tiles", {"--tiles", "1x1", "--region", "0,0,64,8", "CUT.PNG", "LEVEL"},
       "!! Error cutting CUT.PNG into tiles.", "the region gives 512 tiles; a map holds at most 256"},
      {"a region past the sheet", {"--tiles", "8x8", "--region", "40,0,32,8", "CUT.PNG", "LEVEL"},
       "!! Error cutting CUT.PNG into tiles.", "--region 40,0,32,8 reaches past the sheet's 64 x 48 pixels"},
      {"--unique can't count from the header", {"--tiles", "1x1", "--unique", "CUT.PNG", "LEVEL"},
       "!! Error while reading PNG file.", "the PNG data is damaged"},
      {"a bad region", {"--tiles", "8x8", "--region", "0,0,0,8", "CUT.PNG", "LEVEL"}, "imgconv: --region 0,0,0,8",
       ""},
      {"a region without --tiles", {"--region", "0,0,8,8", "CUT.PNG", "O", "O.PAL"},
       "imgconv: --region goes with --tiles", ""},
  };
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "CUT.PNG", png);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, c.args);
    EXPECT_NE(run.status, 0) << c.what;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.why), std::string::npos) << c.what << ": " << run.out;
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

}  // namespace
