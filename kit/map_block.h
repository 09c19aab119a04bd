// The .VKM map file: magic 1234, then five 16-bit little-endian words (tile
// count, map width and height in cells, tile width and height), then the
// tiles as kit image blocks of that one size, then 200 x 200 cell bytes,
// column by column. Longer files are taken, their tail unread.
// Header-only, so that IMGCONV, which doesn't link the kit, takes and writes
// exactly the maps TILEDIT does.
#pragma once

#include <cstddef>
#include <cstdint>

#include "kit/image_block.h"

namespace vek2 {

inline constexpr int16_t kMapMagic = 1234;
inline constexpr int kMapMaxTiles = 256;
inline constexpr int kMapGrid = 200;  // cells a column and columns a map
inline constexpr int kMapCellBytes = kMapGrid * kMapGrid;
inline constexpr int kMapHeaderSize = 12;  // magic and five words

// The five header words after the magic number, in the file's order.
struct MapHeader {
  int16_t TileCount = 0;
  int16_t MapWidth = 0;
  int16_t MapHeight = 0;
  int16_t TileWidth = 0;
  int16_t TileHeight = 0;
};

// The header's five words from the first kMapHeaderSize bytes; false when
// they don't start with the magic number.
inline bool ReadMapHeader(const uint8_t* bytes, MapHeader& header) {
  if (ReadWord(bytes) != kMapMagic) return false;
  header.TileCount = ReadWord(bytes + 2);
  header.MapWidth = ReadWord(bytes + 4);
  header.MapHeight = ReadWord(bytes + 6);
  header.TileWidth = ReadWord(bytes + 8);
  header.TileHeight = ReadWord(bytes + 10);
  return true;
}
inline void WriteMapHeader(uint8_t* bytes, const MapHeader& header) {
  WriteWord(bytes, kMapMagic);
  WriteWord(bytes + 2, header.TileCount);
  WriteWord(bytes + 4, header.MapWidth);
  WriteWord(bytes + 6, header.MapHeight);
  WriteWord(bytes + 8, header.TileWidth);
  WriteWord(bytes + 10, header.TileHeight);
}

// A map file's header within the map's limits: 1..256 tiles, 1..200 cells a
// side, tiles of a size a kit image has.
inline bool MapHeaderFits(const MapHeader& header) {
  const auto in = [](int value, int low, int high) { return value >= low && value <= high; };
  return in(header.TileCount, 1, kMapMaxTiles) && in(header.MapWidth, 1, kMapGrid) &&
         in(header.MapHeight, 1, kMapGrid) &&
         ImageBlockSize(header.TileWidth, header.TileHeight) != 0;
}

// The bytes a fitting header announces: header, tiles and cells.
inline uint64_t MapFileBytes(const MapHeader& header) {
  return kMapHeaderSize +
         static_cast<uint64_t>(header.TileCount) *
             ImageBlockSize(header.TileWidth, header.TileHeight) +
         kMapCellBytes;
}

// A tile whose own size words are the header's.
inline bool MapTileFits(const MapHeader& header, const uint8_t* tile) {
  return ImageWidth(tile) == header.TileWidth && ImageHeight(tile) == header.TileHeight;
}

// Cells that all name one of the map's tiles.
inline bool MapCellsFit(const MapHeader& header, const uint8_t* cells) {
  for (size_t i = 0; i < size_t{kMapCellBytes}; ++i) {
    if (cells[i] >= header.TileCount) return false;
  }
  return true;
}

}  // namespace vek2
