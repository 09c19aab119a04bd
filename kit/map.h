// Maps at run time: a map made with TILEDIT (the .VKM file of
// kit/map_file.h) loaded whole, its cells read and changed, and drawn at a
// pixel scroll into the clip rectangle of the selected page, pixel for pixel
// as TILEDIT's map view shows it.
#pragma once

#include <cstdint>
#include <string>

#include "kit/map_file.h"

struct VekMap {
  vek2::MapFile file;  // header words, tiles (image blocks) and cells
};

// Reads the map file (".VKM" added to a name without a dot); false and the
// reason ("File NAME not found.", or what is wrong with it) when it can't,
// the map then as it was.
bool VekLoadMap(VekMap& map, const std::string& name, std::string& reason);

int16_t VekMapWidth(const VekMap& map);       // in cells
int16_t VekMapHeight(const VekMap& map);
int16_t VekMapTileWidth(const VekMap& map);   // in pixels
int16_t VekMapTileHeight(const VekMap& map);
int16_t VekMapTileCount(const VekMap& map);
// Tile number `tile` as an image for VekPutImage and the sprite routines;
// null for a number the map has no tile for.
const uint8_t* VekMapTile(const VekMap& map, int tile);

// The tile number of a cell; 0 outside the map.
uint8_t VekMapCell(const VekMap& map, int16_t column, int16_t row);
// False, and nothing changed, outside the map or for a tile it doesn't hold.
bool VekSetMapCell(VekMap& map, int16_t column, int16_t row, uint8_t tile);

// Draws the map so that its pixel (pixelX, pixelY) lands on the clip
// rectangle's top-left corner; a negative scroll moves the map right or
// down. Only the map's cells are drawn: the page keeps what lies beyond.
void VekDrawMap(const VekMap& map, int16_t pixelX, int16_t pixelY);
