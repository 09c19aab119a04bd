// Flood fill of map cells: the connected area of cells that hold the same
// tile, neighbours sharing a side, inside the map's width and height.
#pragma once

#include <cstdint>
#include <vector>

#include "tiledit/tilemap.h"

struct CellPlace {
  int Column;
  int Row;
};

// The area around (column, row), that cell first. Empty when the cell lies
// outside the map.
std::vector<CellPlace> ConnectedArea(const TileMap& map, int column, int row);
