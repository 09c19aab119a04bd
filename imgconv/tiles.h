// Cutting a sheet into tiles for the map file (kit/map_file.h) that holds
// them.
#pragma once

#include "imgconv/kit_colours.h"
#include "kit/map_file.h"

// How a sheet cuts into tiles: whole tiles only, the narrower edges dropped.
struct Cut {
  int columns = 0, rows = 0;
  int dropped_right = 0, dropped_bottom = 0;  // pixels
};
Cut CutSheet(int sheet_width, int sheet_height, int tile_width, int tile_height);

// Appends the cut's tiles, left to right and top to bottom, after the map's.
void AppendTiles(vek2::MapFile& map, const KitPicture& sheet, const Cut& cut);
