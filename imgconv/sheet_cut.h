// The parts of a sheet --tiles takes: a region of it, and of its tiles only
// those unlike every tile before them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "imgconv/options.h"
#include "imgconv/picture.h"
#include "imgconv/tiles.h"

// Why the region doesn't lie on a sheet of width x height pixels, or nothing.
std::optional<std::string> RegionProblem(const Region& region, int64_t width, int64_t height);

// The region's pixels as a picture of their own, the table kept.
Picture Cropped(const Picture& picture, const Region& region);

// The tiles of the cut (numbered left to right, top to bottom) whose pixels
// are unlike those of every tile of the map and of every tile before them.
std::vector<int> UnrepeatedTiles(const vek2::MapFile& map, const KitPicture& sheet, const Cut& cut);

// Appends the given tiles of the cut after the map's.
void AppendTilesOf(vek2::MapFile& map, const KitPicture& sheet, const Cut& cut,
                   const std::vector<int>& tiles);
