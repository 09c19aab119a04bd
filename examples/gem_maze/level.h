// The maze: the cells of a map file made with TILEDIT, and what each tile
// number means to the game.
#pragma once

#include <cstdint>
#include <string>

#include "kit/map_file.h"

namespace gem_maze {

constexpr int kTileSize = 16;
constexpr int kMaxSide = vek2::kMapGrid;  // the map file holds 200 x 200 cells

// The tiles of art/tiles.png, left to right.
enum Tile : uint8_t {
  kFloor = 0,
  kWall = 1,
  kGem = 2,
  kSpikes = 3,
  kDoorShut = 4,
  kDoorOpen = 5,
  kStart = 6,
  kTileKinds = 7,
};

struct Level {
  int width = 0;   // in cells
  int height = 0;
  uint8_t cells[kMaxSide][kMaxSide] = {};  // [column][row], as the map file keeps them

  // Outside the map is wall.
  uint8_t At(int column, int row) const;
  void Set(int column, int row, uint8_t tile) { cells[column][row] = tile; }
  int Count(uint8_t tile) const;
};

// Reads the cells of a .VKM map; false when the file is no map of 16 x 16
// tiles, or names a tile the game doesn't know.
bool LoadLevel(const std::string& path, Level& level);

}  // namespace gem_maze
