/*
 * Reads and changes the cells of a loaded map, whose size LoadLevel copies into width and height
 * so that At can answer for cells outside it.
 */
#include "level.h"

namespace gem_maze {

uint8_t Level::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return kWall;
  return VekMapCell(map, static_cast<int16_t>(column), static_cast<int16_t>(row));
}

void Level::Set(int column, int row, uint8_t tile) {
  // No bounds are checked here, unlike in At; Maze passes only cells found through At or its own
  // loops.
  VekSetMapCell(map, static_cast<int16_t>(column), static_cast<int16_t>(row), tile);
}

int Level::Count(uint8_t tile) const {
  int count = 0;
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) count += At(column, row) == tile;
  }
  return count;
}

bool LoadLevel(const std::string& path, Level& level, std::string& reason) {
  if (!VekLoadMap(level.map, path, reason)) return false;
  if (VekMapTileWidth(level.map) != kTileSize || VekMapTileHeight(level.map) != kTileSize ||
      VekMapTileCount(level.map) < kTileKinds) {
    reason = "its tiles are not the game's seven of 16 x 16 pixels";
    return false;
  }
  // Set only once the tiles have passed, so a refused map leaves the old size.
  level.width = VekMapWidth(level.map);
  level.height = VekMapHeight(level.map);
  return true;
}

}  // namespace gem_maze
