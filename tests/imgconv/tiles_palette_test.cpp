// --tiles onto a map whose palette file is there: the new sheet takes that
// palette's colours and the palette stays as it was, so the map's tiles keep
// theirs; the run says so in one line.
#include <gtest/gtest.h>

#include "program_runner.h"

namespace {

constexpr size_t kHeader = 12;
constexpr size_t kTile = 4 + 4 * 4;  // a 4 x 4 tile's image block

TEST(TilesPalette, AMapsPaletteIsKeptAndTheNewTilesTakeItsColours) {
  Sandbox box;
  WriteFile(box / "SHEET.PCX", ReadFile(fs::path(FIXTURE_DIR) / "netpbm_bands.pcx"));
  ASSERT_EQ(RunImgconv(box, {"--tiles", "4x4", "SHEET.PCX", "L", "L.PAL"}).status, 0);
  const Bytes first_map = ReadFile(box / "L.VKM");
  const Bytes sheet_palette = ReadFile(box / "L.PAL");
  ASSERT_EQ(sheet_palette.size(), 768u);
  // The map's palette, as an artist changed it: the same colours, the other way round.
  Bytes palette(768, 0);
  for (size_t i = 0; i < 256; ++i) {
    for (size_t c = 0; c < 3; ++c) palette[i * 3 + c] = sheet_palette[(255 - i) * 3 + c];
  }
  WriteFile(box / "L.PAL", palette);

  const RunResult run = RunImgconv(box, {"--tiles", "4x4", "SHEET.PCX", "L", "L.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("The tiles take the colours of L.PAL, the map's palette, which is kept.\n"),
            std::string::npos)
      << run.out;
  EXPECT_EQ(ReadFile(box / "L.PAL"), palette);
  const Bytes map = ReadFile(box / "L.VKM");
  const auto count = [](const Bytes& file) { return static_cast<size_t>(file[2] | file[3] << 8); };
  const size_t tiles = count(first_map);
  ASSERT_GT(tiles, 0u);
  ASSERT_EQ(count(map), 2 * tiles);
  // Each pixel of a new tile shows in the map's palette the colour the same
  // pixel of the first cut showed in the sheet's.
  for (size_t t = 0; t < tiles; ++t) {
    for (size_t p = 4; p < kTile; ++p) {
      const size_t before = first_map[kHeader + t * kTile + p];
      const size_t now = map[kHeader + (tiles + t) * kTile + p];
      for (size_t c = 0; c < 3; ++c) {
        ASSERT_EQ(palette[now * 3 + c], sheet_palette[before * 3 + c]) << "tile " << t << " pixel " << p;
      }
    }
  }
}

}  // namespace
