// Maps at run time, on the one reader of the map file.
#include "kit/map.h"

#include <algorithm>
#include <utility>

#include "kit/fatal.h"
#include "kit/vek2.h"

bool VekLoadMap(VekMap& map, const std::string& name, std::string& reason) {
  const std::string fileName = vek2::MapFileName(name);
  // Reads into a local map and moves it over only on success, so a failed load leaves the caller's
  // map untouched.
  vek2::MapFile loaded;
  std::string problem;
  switch (vek2::ReadMapFile(fileName, loaded, problem)) {
    case vek2::MapRead::Read:
      map.file = std::move(loaded);
      return true;
    case vek2::MapRead::Missing:
      reason = "File " + fileName + " not found.";
      return false;
    case vek2::MapRead::Invalid:
      reason = "The map " + fileName + " can't be read: " + problem;
      return false;
  }
  return false;
}

int16_t VekMapWidth(const VekMap& map) { return map.file.MapWidth; }
int16_t VekMapHeight(const VekMap& map) { return map.file.MapHeight; }
int16_t VekMapTileWidth(const VekMap& map) { return map.file.TileWidth; }
int16_t VekMapTileHeight(const VekMap& map) { return map.file.TileHeight; }
int16_t VekMapTileCount(const VekMap& map) { return map.file.TileCount; }

const uint8_t* VekMapTile(const VekMap& map, int tile) {
  // Tile only computes an address from the number, so the range has to be tested here.
  if (tile < 0 || tile >= map.file.TileCount) return nullptr;
  return map.file.Tile(tile);
}

namespace {

// Tests the map's own size, not the 200 x 200 grid the file stores: a smaller map has grid bytes
// beyond its edge that don't count as its cells.
bool Inside(const VekMap& map, int column, int row) {
  return column >= 0 && row >= 0 && column < map.file.MapWidth && row < map.file.MapHeight;
}

// The cell that holds map pixel p along one axis, the first when p is
// before the map.
int FirstCell(int p, int size) { return p > 0 ? p / size : 0; }

}  // namespace

uint8_t VekMapCell(const VekMap& map, int16_t column, int16_t row) {
  return Inside(map, column, row) ? map.file.Cell(column, row) : 0;
}

bool VekSetMapCell(VekMap& map, int16_t column, int16_t row, uint8_t tile) {
  // Refusing a number at or above the tile count keeps the rule that loading checks: a cell names
  // a tile the map holds.
  if (!Inside(map, column, row) || tile >= map.file.TileCount) return false;
  map.file.Cell(column, row) = tile;
  return true;
}

// Tile by tile through VekPutImage, which clips each to the clip rectangle:
// only the cells that reach into it are visited.
void VekDrawMap(const VekMap& map, int16_t pixelX, int16_t pixelY) {
  vek2::RequireOpen("VekDrawMap");
  const int tileWidth = map.file.TileWidth, tileHeight = map.file.TileHeight;
  if (tileWidth < 1 || tileHeight < 1) return;
  const int viewWidth = ClipX2 - ClipX1 + 1, viewHeight = ClipY2 - ClipY1 + 1;
  const int firstColumn = FirstCell(pixelX, tileWidth), firstRow = FirstCell(pixelY, tileHeight);
  // With a scroll of 35, a view 320 wide and 16-pixel tiles, the columns run from 35 / 16 = 2 to
  // 354 / 16 = 22, or to the map's last if that is less. A last index below the first draws
  // nothing.
  const int lastColumn = std::min<int>(map.file.MapWidth - 1, (pixelX + viewWidth - 1) / tileWidth);
  const int lastRow = std::min<int>(map.file.MapHeight - 1, (pixelY + viewHeight - 1) / tileHeight);
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstColumn; column <= lastColumn; ++column) {
      const uint8_t* tile = VekMapTile(map, map.file.Cell(column, row));
      if (tile == nullptr) continue;
      // Column 2 at scroll 35 lands at 2 * 16 - 35 = -3, three pixels left of the clip rectangle.
      VekPutImage(tile, static_cast<int16_t>(ClipX1 + column * tileWidth - pixelX),
                  static_cast<int16_t>(ClipY1 + row * tileHeight - pixelY), false);
    }
  }
}
