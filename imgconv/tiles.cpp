#include "imgconv/tiles.h"

#include <algorithm>

#include "imgconv/options.h"
#include "kit/image_block.h"

namespace {

constexpr size_t kHeaderBytes = vek2::kMapHeaderSize;
constexpr size_t kCellBytes = vek2::kMapCellBytes;

void PutWord(std::vector<uint8_t>& out, int value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>((value >> 8) & 0xFF));
}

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
  vek2::MapHeader header;
  if (bytes.size() < kHeaderBytes || !vek2::ReadMapHeader(bytes.data(), header)) {
    problem = "it is not a map file (it doesn't start with the map's mark)";
    return std::nullopt;
  }
  if (!vek2::MapHeaderFits(header)) {
    problem = "its header gives sizes the editor doesn't open: the file is damaged";
    return std::nullopt;
  }
  if (bytes.size() < vek2::MapFileBytes(header)) {
    problem = "the file ends before its last cell: it is cut short";
    return std::nullopt;
  }
  MapFile map;
  map.tile_count = header.TileCount;
  map.width = header.MapWidth;
  map.height = header.MapHeight;
  map.tile_width = header.TileWidth;
  map.tile_height = header.TileHeight;
  const size_t tile_bytes = vek2::ImageBlockSize(header.TileWidth, header.TileHeight);
  const size_t tiles = static_cast<size_t>(header.TileCount) * tile_bytes;
  for (size_t at = kHeaderBytes; at < kHeaderBytes + tiles; at += tile_bytes) {
    if (!vek2::MapTileFits(header, bytes.data() + at)) {
      problem = "a tile's size words aren't the map's: the file is damaged";
      return std::nullopt;
    }
  }
  if (!vek2::MapCellsFit(header, bytes.data() + kHeaderBytes + tiles)) {
    problem = "a cell names a tile the map doesn't hold: the file is damaged";
    return std::nullopt;
  }
  map.tiles.assign(bytes.begin() + kHeaderBytes, bytes.begin() + static_cast<long>(kHeaderBytes + tiles));
  const auto cells_at = bytes.begin() + static_cast<long>(kHeaderBytes + tiles);
  map.cells.assign(cells_at, cells_at + static_cast<long>(kCellBytes));
  return map;
}

std::vector<uint8_t> MapBytes(const MapFile& map) {
  std::vector<uint8_t> out(kHeaderBytes);
  out.reserve(kHeaderBytes + map.tiles.size() + map.cells.size());
  const auto word = [](int value) { return static_cast<int16_t>(value); };
  vek2::WriteMapHeader(out.data(), {word(map.tile_count), word(map.width), word(map.height),
                                    word(map.tile_width), word(map.tile_height)});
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
