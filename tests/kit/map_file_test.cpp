// The map file module: bytes out and back in, every refusal with its reason,
// the pieces a save writes, and reading through the machine's files.
#include "kit/map_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "kit_fixture.h"

namespace {

using kit_test::PowerOnHeadless;
using kit_test::TempFolder;
using Bytes = std::vector<uint8_t>;

// A 7 x 3 map of two tiles of 3 x 5 pixels, cut from a sheet two tiles wide:
// neither the tiles nor the map are square, so a swapped word or a row taken
// by the wrong stride shows.
vek2::MapFile TwoTileMap() {
  vek2::MapFile map = vek2::NewMapFile(7, 3, 3, 5);
  Bytes sheet(6 * 5);
  for (size_t i = 0; i < sheet.size(); ++i) sheet[i] = static_cast<uint8_t>(i + 1);
  EXPECT_TRUE(map.AddTile(sheet.data(), 6));
  EXPECT_TRUE(map.AddTile(sheet.data() + 3, 6));
  map.Cell(1, 2) = 1;
  map.Cell(199, 199) = 1;  // outside the map's cells, kept all the same
  return map;
}

TEST(MapFile, BytesHoldTheLayoutAndReadBackAsTheSameMap) {
  const vek2::MapFile map = TwoTileMap();
  const Bytes bytes = vek2::MapFileBytes(map);
  ASSERT_EQ(bytes.size(), 12u + 2 * (3 * 5 + 4) + 40000);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12),
            (Bytes{0xD2, 0x04, 2, 0, 7, 0, 3, 0, 3, 0, 5, 0}));
  // The second tile: its size words, then sheet columns 3..5 of each row.
  EXPECT_EQ(Bytes(bytes.begin() + 31, bytes.begin() + 38), (Bytes{3, 0, 5, 0, 4, 5, 6}));
  EXPECT_EQ(bytes[12 + 2 * 19 + 1 * 200 + 2], 1);

  std::string problem;
  const std::optional<vek2::MapFile> back = vek2::ParseMapFile(bytes, problem);
  ASSERT_TRUE(back) << problem;
  EXPECT_EQ(vek2::MapFileBytes(*back), bytes);
  EXPECT_EQ(back->TilePixels(1)[3], 10);  // row 1 of the second tile starts at sheet pixel 9
  EXPECT_EQ(back->Cell(199, 199), 1);
}

TEST(MapFile, RefusesWhatTheEditorCanNotWorkOnAndSaysWhy) {
  const Bytes good = vek2::MapFileBytes(TwoTileMap());
  const auto with = [&](size_t at, uint8_t value) {
    Bytes bytes = good;
    bytes[at] = value;
    return bytes;
  };
  const struct {
    const char* name;
    Bytes bytes;
    const char* problem;
  } cases[] = {
      {"shorter than the header", Bytes(good.begin(), good.begin() + 11), "not a map file"},
      {"another mark", with(0, 0xD3), "not a map file"},
      {"no tiles", with(2, 0), "sizes the editor doesn't open"},
      {"201 columns", with(4, 201), "sizes the editor doesn't open"},
      {"tiles 0 pixels high", with(10, 0), "sizes the editor doesn't open"},
      {"one cell byte short", Bytes(good.begin(), good.end() - 1), "cut short"},
      {"a tile of another size", with(12 + 19 + 2, 4), "a tile's size words aren't the map's"},
      {"a cell past the tiles", with(good.size() - 1, 2), "a cell names a tile the map doesn't hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string problem;
    EXPECT_FALSE(vek2::ParseMapFile(c.bytes, problem));
    EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
  }
  // A longer file is a map all the same, its tail left out.
  Bytes longer = good;
  longer.push_back(9);
  std::string problem;
  const std::optional<vek2::MapFile> map = vek2::ParseMapFile(longer, problem);
  ASSERT_TRUE(map) << problem;
  EXPECT_EQ(vek2::MapFileBytes(*map), good);
}

// The header word by word, each tile and then the cells in one piece; the
// first piece the sink refuses is the last one it is given.
TEST(MapFile, WriteGivesThePiecesInOrderAndStopsAtTheFirstRefused) {
  const vek2::MapFile map = TwoTileMap();
  const Bytes bytes = vek2::MapFileBytes(map);
  const uint8_t* tiles[] = {map.Tile(0), map.Tile(1)};
  std::vector<uint32_t> pieces;
  EXPECT_TRUE(vek2::WriteMap(map.Header(), tiles, map.Cells.data(),
                             [&](const uint8_t*, uint32_t count) {
                               pieces.push_back(count);
                               return true;
                             }));
  EXPECT_EQ(pieces, (std::vector<uint32_t>{2, 2, 2, 2, 2, 2, 19, 19, 40000}));

  pieces.clear();
  EXPECT_FALSE(vek2::WriteMap(map.Header(), tiles, map.Cells.data(),
                              [&](const uint8_t*, uint32_t count) {
                                pieces.push_back(count);
                                return pieces.size() < 7;
                              }));
  EXPECT_EQ(pieces.size(), 7u);
}

TEST(MapFile, SavedFileReadsBackThroughTheMachinesFiles) {
  PowerOnHeadless();
  TempFolder folder;
  const vek2::MapFile map = TwoTileMap();
  ASSERT_TRUE(vek2::SaveMapFile(folder.Name("LEVEL.VKM"), map));
  Bytes longer = vek2::MapFileBytes(map);
  EXPECT_EQ(vek2_test::ReadBytes(folder.path() / "LEVEL.VKM"), longer);
  longer.resize(longer.size() + 100, 3);
  folder.Write("LONGER.VKM", longer);

  vek2::MapFile read;
  std::string problem;
  // Names are found ignoring case, as DOS does.
  ASSERT_EQ(vek2::ReadMapFile(folder.Name("level.vkm"), read, problem), vek2::MapRead::Read)
      << problem;
  EXPECT_EQ(vek2::MapFileBytes(read), vek2::MapFileBytes(map));
  ASSERT_EQ(vek2::ReadMapFile(folder.Name("LONGER.VKM"), read, problem), vek2::MapRead::Read)
      << problem;
  EXPECT_EQ(vek2::MapFileBytes(read), vek2::MapFileBytes(map));

  folder.Write("SHORT.VKM", Bytes(longer.begin(), longer.begin() + 40000));
  vek2::MapFile untouched = vek2::NewMapFile(1, 1, 1, 1);
  EXPECT_EQ(vek2::ReadMapFile(folder.Name("SHORT.VKM"), untouched, problem), vek2::MapRead::Invalid);
  EXPECT_NE(problem.find("cut short"), std::string::npos) << problem;
  EXPECT_EQ(vek2::ReadMapFile(folder.Name("NONE.VKM"), untouched, problem), vek2::MapRead::Missing);
  EXPECT_NE(problem.find("NONE.VKM can't be opened"), std::string::npos) << problem;
  EXPECT_EQ(untouched.MapWidth, 1);
  EXPECT_TRUE(untouched.Tiles.empty());
}

}  // namespace
