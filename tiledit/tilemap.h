// The tile map: a 200 x 200 grid of tile numbers, up to 256 tiles of one size,
// and the viewport the map is drawn into, saved to and loaded from the .VKM
// map file (kit/map_file.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "kit/map_file.h"
#include "kit/vek2.h"

constexpr int kMaxTiles = vek2::kMapMaxTiles;
constexpr int kGridSize = vek2::kMapGrid;    // cells a column and columns a map
constexpr int kCellBytes = vek2::kMapCellBytes;
constexpr int16_t kMapMagic = vek2::kMapMagic;
constexpr int kMapHeaderSize = vek2::kMapHeaderSize;  // magic and five words

// What Load made of a file. Anything but Loaded leaves the map unchanged.
enum class MapLoad { Loaded, Missing, Invalid, NoMemory };

struct TileMap {
  int16_t MapWidth = 0;
  int16_t MapHeight = 0;
  int16_t TileWidth = 0;
  int16_t TileHeight = 0;
  int16_t TileCount = 0;
  VekImage Tiles[kMaxTiles] = {};
  uint8_t Cells[kGridSize][kGridSize] = {};  // [column][row]
  int16_t ViewLeft = 0;
  int16_t ViewTop = 0;
  int16_t ViewWidth = 0;
  int16_t ViewHeight = 0;

  void Init(int16_t viewLeft, int16_t viewTop, int16_t viewWidth, int16_t viewHeight);
  void Setup(int16_t width, int16_t height, int16_t tileWidth, int16_t tileHeight);
  // Draws so that map pixel (pixelX, pixelY) lands on the viewport's corner.
  void Draw(int16_t pixelX, int16_t pixelY);
  // Writes the map whole beside its file and puts it in the file's place, so
  // a failed save leaves the previous file as it was. False when it failed;
  // pc::FileFailureReason says why.
  bool Save(const std::string& fileName);
  // Reads a map file, refusing one that doesn't fit the map's limits.
  MapLoad Load(const std::string& fileName);

  uint32_t TileBytes() const;  // one tile's image block, 0 for sizes no tile has
  // Adds a tile of these TileWidth x TileHeight pixels from the heap. False
  // when the map is full or the heap can't hold it.
  bool AddTile(const uint8_t* pixels);
  void RemoveLastTile();  // gives the last tile back to the heap
};

using vek2::MapFileName;
