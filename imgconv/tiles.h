// Cutting a sheet into tiles and the map file (.VKM) that holds them:
// magic 1234, tile count, map width and height in cells, tile width and
// height, then the tiles as kit image blocks, then 200 x 200 cell bytes,
// column by column. All words 16-bit little-endian.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imgconv/kit_colours.h"

inline constexpr int kMapMagic = 1234;
inline constexpr int kMaxTiles = 256;
inline constexpr int kCellGrid = 200;  // the file always holds 200 x 200 cells

struct MapFile {
  int tile_count = 0;
  int width = 0, height = 0;            // in cells
  int tile_width = 0, tile_height = 0;  // in pixels
  std::vector<uint8_t> tiles;           // tile_count blocks of TW x TH + 4 bytes
  std::vector<uint8_t> cells;           // 40000 bytes, column by column
};

// A new map of width x height cells, every cell 0, no tiles yet.
MapFile NewMap(int width, int height, int tile_width, int tile_height);

// The map a file holds, or why it can't be taken: what TILEDIT loads, within
// its limits (at most 256 tiles of 1..26 x 1..28, 1..200 cells a side).
std::optional<MapFile> ParseMap(std::span<const uint8_t> bytes, std::string& problem);

std::vector<uint8_t> MapBytes(const MapFile& map);

// How a sheet cuts into tiles: whole tiles only, the narrower edges dropped.
struct Cut {
  int columns = 0, rows = 0;
  int dropped_right = 0, dropped_bottom = 0;  // pixels
};
Cut CutSheet(int sheet_width, int sheet_height, int tile_width, int tile_height);

// Appends the cut's tiles, left to right and top to bottom, after the map's.
void AppendTiles(MapFile& map, const KitPicture& sheet, const Cut& cut);
