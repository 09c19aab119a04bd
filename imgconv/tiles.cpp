/*
 * Divides a sheet into whole tiles and appends them to a map straight from the sheet's pixels.
 */
#include "imgconv/tiles.h"

// Tile sides must not be zero. A sheet 100 wide with tiles of 16 gives 6 columns and drops 4
// pixels.
Cut CutSheet(int sheet_width, int sheet_height, int tile_width, int tile_height) {
  Cut cut;
  cut.columns = sheet_width / tile_width;
  cut.rows = sheet_height / tile_height;
  cut.dropped_right = sheet_width % tile_width;
  cut.dropped_bottom = sheet_height % tile_height;
  return cut;
}

void AppendTiles(vek2::MapFile& map, const KitPicture& sheet, const Cut& cut) {
  const auto tw = static_cast<size_t>(map.TileWidth);
  const auto th = static_cast<size_t>(map.TileHeight);
  const auto stride = static_cast<size_t>(sheet.width);
  for (size_t row = 0; row < static_cast<size_t>(cut.rows); ++row) {
    for (size_t column = 0; column < static_cast<size_t>(cut.columns); ++column) {
      // The stride is the sheet's width, as a tile's rows lie that far apart.
      map.AddTile(sheet.pixels.data() + row * th * stride + column * tw, stride);
    }
  }
}
