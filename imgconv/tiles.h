// Cutting a sheet into tiles and the map file (.VKM, kit/map_block.h) that
// holds them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "imgconv/kit_colours.h"
#include "kit/map_block.h"

inline constexpr int kMaxTiles = vek2::kMapMaxTiles;

struct MapFile {
  int tile_count = 0;
  int width = 0, height = 0;            // in cells
  int tile_width = 0, tile_height = 0;  // in pixels
  std::vector<uint8_t> tiles;           // tile_count blocks of TW x TH + 4 bytes
  std::vector<uint8_t> cells;           // 40000 bytes, column by column
};

// A new map of width x height cells, every cell 0, no tiles yet.
MapFile NewMap(int width, int height, int tile_width, int tile_height);

// The map a file holds, or why it can't be taken: exactly the maps TILEDIT
// loads.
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
