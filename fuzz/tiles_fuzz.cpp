// The work of --tiles on any sheet and any existing map: the first two bytes
// choose the tile size, the next two the length of the map file that
// follows, the rest is the sheet (any kind of picture). A map that is taken
// gets the sheet's tiles after its own; what is written must read back as
// that map, with each new tile the sheet's pixels under it.
#include <cstring>
#include <string>

#include "fuzz/picture_checks.h"
#include "imgconv/read_picture.h"
#include "imgconv/tiles.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  fuzz::FreshMachine();
  const int tw = 1 + data[0] % 26;
  const int th = 1 + data[1] % 28;
  const size_t map_size = std::min<size_t>(static_cast<size_t>(data[2] | data[3] << 8), size - 4);
  const std::span<const uint8_t> map_bytes(data + 4, map_size);
  const std::string& sheet_name = fuzz::InputFile(data + 4 + map_size, size - 4 - map_size, "SHEET.PIC");

  const PictureFile sheet_file = ReadPictureFile(sheet_name, fuzz::kFuzzLimits);
  fuzz::CheckPictureRead(sheet_file.read);
  if (!sheet_file.read.picture) return 0;
  KitPicture sheet;
  if (!OwnColours(*sheet_file.read.picture, false, sheet)) return 0;

  std::string problem;
  std::optional<vek2::MapFile> map = vek2::ParseMapFile(map_bytes, problem);
  if (!map) {
    if (problem.empty()) fuzz::Finding("a refused map gives no reason");
    map = vek2::NewMapFile(20, 15, static_cast<int16_t>(tw), static_cast<int16_t>(th));
  } else if (map->TileWidth != tw || map->TileHeight != th) {
    return 0;  // refused by the program
  }
  const Cut cut = CutSheet(sheet.width, sheet.height, tw, th);
  if (cut.columns * tw + cut.dropped_right != sheet.width ||
      cut.rows * th + cut.dropped_bottom != sheet.height) {
    fuzz::Finding("the cut doesn't add up to the sheet");
  }
  const int before = map->TileCount;
  const int added = cut.columns * cut.rows;
  if (added == 0 || before + added > vek2::kMapMaxTiles) return 0;  // refused by the program
  const std::vector<uint8_t> old_cells = map->Cells;
  AppendTiles(*map, sheet, cut);

  const std::vector<uint8_t> bytes = vek2::MapFileBytes(*map);
  std::optional<vek2::MapFile> back = vek2::ParseMapFile(bytes, problem);
  if (!back) fuzz::Finding("a written map doesn't read back");
  if (back->TileCount != before + added || back->Cells != old_cells)
    fuzz::Finding("the map read back differs");
  const size_t tile_bytes = static_cast<size_t>(tw * th + 4);
  if (bytes.size() != 12 + static_cast<size_t>(back->TileCount) * tile_bytes + 40000)
    fuzz::Finding("the map file has the wrong length");
  // The last tile is the sheet's bottom-right whole tile.
  const uint8_t* last = back->Tiles.data() + static_cast<size_t>(back->TileCount - 1) * tile_bytes;
  if (fuzz::Word(last) != tw || fuzz::Word(last + 2) != th) fuzz::Finding("a tile's size words are wrong");
  for (int y = 0; y < th; ++y) {
    const size_t row = static_cast<size_t>((cut.rows - 1) * th + y);
    const uint8_t* sheet_row = sheet.pixels.data() + row * static_cast<size_t>(sheet.width) +
                               static_cast<size_t>((cut.columns - 1) * tw);
    if (std::memcmp(last + 4 + y * tw, sheet_row, static_cast<size_t>(tw)) != 0)
      fuzz::Finding("a tile's pixels aren't the sheet's");
  }
  return 0;
}
