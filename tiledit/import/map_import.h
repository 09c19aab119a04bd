// A map of the common tile map editors made into a TILEDIT map: an
// orthogonal map of at most 200 x 200 cells, its first tile layer, one
// tileset cut from one picture (margin and spacing honoured) into tiles of
// at most 26 x 28 pixels, at most 256 of them used. Tile ids map back to
// tile numbers: id - first id; an empty cell is tile 0.
#pragma once

#include <string>
#include <vector>

#include "imgconv/kit_colours.h"
#include "kit/map_file.h"
#include "tiledit/import/tiled_map.h"

struct ImportedMap {
  vek2::MapFile Map;
  KitPalette Palette{};           // the tiles' colours
  std::vector<std::string> Notes;  // lines for the console: what was left out, how
};

// palette: the colours to map the tileset's picture onto by nearest colour
// (its indices kept where they already show those very colours), or null
// for colours made for the picture as IMGCONV makes them. False with why,
// in the user's words, when the map can't be taken.
bool ImportTiledMap(const TiledMap& tiled, const KitPalette* palette, ImportedMap& out,
                    std::string& problem);
