// Maps of the common tile map editors read from their files: TMX (XML) and
// TMJ (JSON), with their tilesets embedded or in TSX and TSJ files beside
// them, into one model that holds what an import needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Tile ids as the files hold them: the high four bits are flips (and the
// hexagonal turn); the rest counts from the tileset's first id, 0 empty.
constexpr uint32_t kFlipBits = 0xF0000000u;

struct TiledTileset {
  int FirstGid = 1;
  std::string Name;
  int TileWidth = 0, TileHeight = 0;
  int TileCount = -1, Columns = -1;  // -1: the file doesn't say
  int Margin = 0, Spacing = 0;
  std::string Image;  // the picture's path, from the map's folder; empty: none
  int ImageWidth = -1, ImageHeight = -1;
};

struct TiledLayer {
  std::string Name;
  bool TileLayer = false;  // else objects, an image or a group's own entry
  int Width = 0, Height = 0;
  std::vector<uint32_t> Gids;  // Width x Height, row by row
};

struct TiledMap {
  std::string Orientation;
  bool Infinite = false;
  int Width = 0, Height = 0, TileWidth = 0, TileHeight = 0;
  std::vector<TiledTileset> Tilesets;
  std::vector<TiledLayer> Layers;  // in the file's order, groups opened up
};

// Reads a .tmx or .tmj file (told by its first character: '<' or '{').
// False with why, in the user's words, when it isn't a map this can read.
bool ReadTiledMap(const std::string& path, TiledMap& map, std::string& problem);
