// TileMap.Load on any file. A map that loads keeps every rule of a map and
// saves back to the very bytes it was read from; a refused file leaves the
// map as it was and gives back every byte of heap.
#include <cstring>

#include "fuzz/fuzz_machine.h"
#include "kit/image_block.h"
#include "platform/heap.h"
#include "tiledit/tilemap.h"

namespace {

void CheckLoadedMap(const TileMap& map) {
  if (map.TileCount < 1 || map.TileCount > kMaxTiles) fuzz::Finding("tile count out of range");
  if (map.MapWidth < 1 || map.MapWidth > kGridSize || map.MapHeight < 1 ||
      map.MapHeight > kGridSize)
    fuzz::Finding("map size out of range");
  if (map.TileWidth < 1 || map.TileHeight < 1 ||
      int64_t{map.TileWidth} * map.TileHeight + vek2::kImageHeaderSize > vek2::kMaxImageBlock)
    fuzz::Finding("tile size out of range");
  for (int i = 0; i < kMaxTiles; ++i) {
    if ((map.Tiles[i] != nullptr) != (i < map.TileCount)) fuzz::Finding("tile table is wrong");
  }
  for (int i = 0; i < map.TileCount; ++i) {
    // Drawing goes by the size words in the block, not the header's.
    if (fuzz::Word(map.Tiles[i]) != map.TileWidth || fuzz::Word(map.Tiles[i] + 2) != map.TileHeight)
      fuzz::Finding("a tile's size words differ from the map's tile size");
  }
  for (const auto& column : map.Cells) {
    for (uint8_t cell : column) {
      if (cell >= map.TileCount) fuzz::Finding("a cell names a tile the map doesn't have");
    }
  }
}

// The map as Init left it, field by field.
bool IsEmpty(const TileMap& map) {
  if (map.MapWidth || map.MapHeight || map.TileWidth || map.TileHeight || map.TileCount)
    return false;
  if (map.ViewLeft != 0 || map.ViewTop != 0 || map.ViewWidth != 200 || map.ViewHeight != 180)
    return false;
  for (VekImage tile : map.Tiles) {
    if (tile != nullptr) return false;
  }
  for (const auto& column : map.Cells) {
    for (uint8_t cell : column) {
      if (cell != 0) return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::FreshMachine();
  const std::string& name = fuzz::InputFile(data, size, "INPUT.VKM");
  static TileMap* map = new TileMap;
  *map = TileMap{};
  map->Init(0, 0, 200, 180);
  const uint32_t before = pc::MemAvail();
  MapLoad result = MapLoad::Missing;
  if (!fuzz::Returns([&] { result = map->Load(name); })) fuzz::Finding("Load ended the program");

  if (result != MapLoad::Loaded) {
    if (!IsEmpty(*map)) fuzz::Finding("a refused file changed the map");
    if (pc::MemAvail() != before) fuzz::Finding("a refused file kept heap memory");
    return 0;
  }
  CheckLoadedMap(*map);
  const size_t length = kMapHeaderSize + static_cast<size_t>(map->TileCount) * map->TileBytes() +
                        kCellBytes;
  if (size < length) fuzz::Finding("a short file loaded as a map");

  const std::string copy = fuzz::ScratchName("COPY.VKM");
  if (!map->Save(copy)) fuzz::Finding("a loaded map could not be saved");
  const std::string saved = fuzz::ReadWholeFile(copy);
  if (saved.size() != length || std::memcmp(saved.data(), data, length) != 0)
    fuzz::Finding("the saved map differs from the file it was loaded from");

  for (int i = 0; i < map->TileCount; ++i) pc::FreeMem(map->Tiles[i], map->TileBytes());
  if (pc::MemAvail() != before) fuzz::Finding("the tiles took more heap than their size");
  return 0;
}
