#include "imgconv/tiles.h"

#include <algorithm>

#include "imgconv/options.h"
#include "kit/image_block.h"

namespace {

constexpr size_t kHeaderBytes = 12;
constexpr size_t kCellBytes = size_t{kCellGrid} * kCellGrid;

int Word(std::span<const uint8_t> b, size_t at) { return vek2::ReadWord(b.data() + at); }

void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

// A tile is a kit image block of at most 26 x 28 pixels.
size_t TileBytes(int tile_width, int tile_height) { return vek2::ImageBlockSize(tile_width, tile_height); }

}  // namespace

MapFile NewMap(int width, int height, int tile_width, int tile_height) {
  MapFile map;
  map.width = width;
  map.height = height;
  map.tile_width = tile_width;
  map.tile_height = tile_height;
  map.cells.assign(kCellBytes, 0);
  return map;
}

std::optional<MapFile> ParseMap(std::span<const uint8_t> bytes, std::string& problem) {
  if (bytes.size() < kHeaderBytes || Word(bytes, 0) != kMapMagic) {
    problem = "it is not a map file (it doesn't start with the map's mark)";
    return std::nullopt;
  }
  MapFile map;
  map.tile_count = Word(bytes, 2);
  map.width = Word(bytes, 4);
  map.height = Word(bytes, 6);
  map.tile_width = Word(bytes, 8);
  map.tile_height = Word(bytes, 10);
  if (map.tile_count < 0 || map.tile_count > kMaxTiles || map.width < 1 ||
      map.width > kMaxMapSide || map.height < 1 || map.height > kMaxMapSide ||
      map.tile_width < 1 || map.tile_width > kMaxTileWidth || map.tile_height < 1 ||
      map.tile_height > kMaxTileHeight) {
    problem = "its header gives sizes the editor doesn't open: the file is damaged";
    return std::nullopt;
  }
  const size_t tiles = static_cast<size_t>(map.tile_count) * TileBytes(map.tile_width, map.tile_height);
  if (bytes.size() < kHeaderBytes + tiles + kCellBytes) {
    problem = "the file ends before its last cell: it is cut short";
    return std::nullopt;
  }
  map.tiles.assign(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<long>(kHeaderBytes + tiles));
  const auto cells_at = bytes.begin() + static_cast<long>(kHeaderBytes + tiles);
  map.cells.assign(cells_at, cells_at + static_cast<long>(kCellBytes));
  return map;
}

std::vector<uint8_t> MapBytes(const MapFile& map) {
  std::vector<uint8_t> out;
  out.reserve(kHeaderBytes + map.tiles.size() + map.cells.size());
  for (int word : {kMapMagic, map.tile_count, map.width, map.height, map.tile_width,
                   map.tile_height}) {
    PutWord(out, word);
  }
  out.insert(out.end(), map.tiles.begin(), map.tiles.end());
  out.insert(out.end(), map.cells.begin(), map.cells.end());
  return out;
}

Cut CutSheet(int sheet_width, int sheet_height, int tile_width, int tile_height) {
  Cut cut;
  cut.columns = sheet_width / tile_width;
  cut.rows = sheet_height / tile_height;
  cut.dropped_right = sheet_width % tile_width;
  cut.dropped_bottom = sheet_height % tile_height;
  return cut;
}

void AppendTiles(MapFile& map, const KitPicture& sheet, const Cut& cut) {
  const auto tw = static_cast<size_t>(map.tile_width);
  const auto th = static_cast<size_t>(map.tile_height);
  const auto stride = static_cast<size_t>(sheet.width);
  for (size_t row = 0; row < static_cast<size_t>(cut.rows); ++row) {
    for (size_t column = 0; column < static_cast<size_t>(cut.columns); ++column) {
      PutWord(map.tiles, map.tile_width);
      PutWord(map.tiles, map.tile_height);
      const uint8_t* first = sheet.pixels.data() + row * th * stride + column * tw;
      for (size_t y = 0; y < th; ++y) {
        map.tiles.insert(map.tiles.end(), first + y * stride, first + y * stride + tw);
      }
      ++map.tile_count;
    }
  }
}
