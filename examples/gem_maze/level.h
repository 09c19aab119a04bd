// The maze: the cells of a map file made with TILEDIT, and what each tile
// number means to the game.
#pragma once

#include <cstdint>
#include <string>

#include "kit/map.h"

namespace gem_maze {

constexpr int kTileSize = 16;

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
  VekMap map;      // its tiles are the game's tiles, its cells change as it is played

  // Outside the map is wall.
  uint8_t At(int column, int row) const;
  void Set(int column, int row, uint8_t tile);
  int Count(uint8_t tile) const;
};

// Reads a .VKM map; false and why when the file is no map of 16 x 16 tiles
// holding the game's tiles.
bool LoadLevel(const std::string& path, Level& level, std::string& reason);

}  // namespace gem_maze
