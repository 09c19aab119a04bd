#include "level.h"

#include "kit/map_file.h"

namespace gem_maze {

uint8_t Level::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return kWall;
  return cells[column][row];
}

int Level::Count(uint8_t tile) const {
  int count = 0;
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) count += cells[column][row] == tile;
  }
  return count;
}

bool LoadLevel(const std::string& path, Level& level) {
  vek2::MapFile map;
  std::string problem;
  if (vek2::ReadMapFile(path, map, problem) != vek2::MapRead::Read) return false;
  if (map.TileWidth != kTileSize || map.TileHeight != kTileSize) return false;
  level.width = map.MapWidth;
  level.height = map.MapHeight;
  for (int column = 0; column < kMaxSide; ++column) {
    for (int row = 0; row < kMaxSide; ++row) {
      const uint8_t tile = map.Cell(column, row);
      if (column < level.width && row < level.height && tile >= kTileKinds) return false;
      level.cells[column][row] = tile;
    }
  }
  return true;
}

}  // namespace gem_maze
