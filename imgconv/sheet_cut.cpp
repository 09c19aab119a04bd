/*
 * Checks and copies a region of a sheet, then picks the tiles of a cut that bring new pixels and
 * appends them to a map. Tiles are numbered row by row, so the remainder by cut.columns is the
 * column and the quotient the row. UnrepeatedTiles only chooses numbers and leaves the map alone;
 * AppendTilesOf turns them back into positions, so both need the same sheet and cut.
 */
#include "imgconv/sheet_cut.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

std::optional<std::string> RegionProblem(const Region& r, int64_t width, int64_t height) {
  // The sums are made in 64 bits so that a large x plus width can't wrap and pass. Touching the
  // edge is allowed: x 10 with width 20 fits a sheet 30 wide.
  if (int64_t{r.x} + r.width <= width && int64_t{r.y} + r.height <= height) return std::nullopt;
  return "--region " + std::to_string(r.x) + "," + std::to_string(r.y) + "," +
         std::to_string(r.width) + "," + std::to_string(r.height) + " reaches past the sheet's " +
         std::to_string(width) + " x " + std::to_string(height) + " pixels";
}

// The region must already have passed RegionProblem for this picture, as the copy below tests no
// bounds.
Picture Cropped(const Picture& p, const Region& r) {
  Picture out;
  out.width = r.width;
  out.height = r.height;
  out.indexed = p.indexed;
  out.colours = p.colours;
  out.six_bit = p.six_bit;
  out.kind = p.kind;
  const size_t bytes = p.indexed ? 1 : 4;
  const size_t row = static_cast<size_t>(r.width) * bytes;
  out.pixels.resize(row * static_cast<size_t>(r.height));
  for (int y = 0; y < r.height; ++y) {
    // Offsets are counted in pixels and then scaled to bytes: in a true-colour picture 100 wide, a
    // region at 5, 2 starts at (2 x 100 + 5) x 4 = 820.
    const size_t from = (static_cast<size_t>(r.y + y) * static_cast<size_t>(p.width) +
                         static_cast<size_t>(r.x)) * bytes;
    std::copy_n(p.pixels.begin() + static_cast<std::ptrdiff_t>(from), row,
                out.pixels.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(y) * row));
  }
  return out;
}

namespace {

// Tile t of the cut, row by row, as one string of bytes.
std::string CutTile(const KitPicture& sheet, const Cut& cut, int t, int tw, int th) {
  const auto stride = static_cast<size_t>(sheet.width);
  // With 5 columns of 16 x 16 tiles, tile 7 is column 2 of row 1 and starts at 32, 16.
  const size_t x = static_cast<size_t>(t % cut.columns) * static_cast<size_t>(tw);
  const size_t y = static_cast<size_t>(t / cut.columns) * static_cast<size_t>(th);
  std::string pixels;
  for (size_t row = 0; row < static_cast<size_t>(th); ++row) {
    const auto* from = reinterpret_cast<const char*>(sheet.pixels.data() + (y + row) * stride + x);
    pixels.append(from, static_cast<size_t>(tw));
  }
  return pixels;
}

}  // namespace

std::vector<int> UnrepeatedTiles(const vek2::MapFile& map, const KitPicture& sheet, const Cut& cut) {
  const auto size = static_cast<size_t>(map.TileWidth) * static_cast<size_t>(map.TileHeight);
  std::unordered_set<std::string> seen;
  for (int t = 0; t < map.TileCount; ++t) {
    // The length is passed explicitly because pixel value 0 is ordinary data here and would
    // otherwise end the string.
    seen.emplace(reinterpret_cast<const char*>(map.TilePixels(t)), size);
  }
  std::vector<int> tiles;
  for (int t = 0; t < cut.columns * cut.rows; ++t) {
    // insert reports false for pixels already in the set, whether from the map or an earlier tile,
    // so the first of several equal tiles is kept: A, B, A gives 0, 1.
    if (seen.insert(CutTile(sheet, cut, t, map.TileWidth, map.TileHeight)).second) tiles.push_back(t);
  }
  return tiles;
}

void AppendTilesOf(vek2::MapFile& map, const KitPicture& sheet, const Cut& cut,
                   const std::vector<int>& tiles) {
  const auto stride = static_cast<size_t>(sheet.width);
  for (int t : tiles) {
    const size_t x = static_cast<size_t>(t % cut.columns) * static_cast<size_t>(map.TileWidth);
    const size_t y = static_cast<size_t>(t / cut.columns) * static_cast<size_t>(map.TileHeight);
    map.AddTile(sheet.pixels.data() + y * stride + x, stride);
  }
}
