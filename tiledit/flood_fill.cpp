// Flood fill of map cells, with a stack of its own rather than recursion: an
// area can hold all 40000 cells.
#include "tiledit/flood_fill.h"

#include <array>

// Depth-first walk over a stack of cells. A cell is marked in seen when it is pushed, not when it
// is popped, so it enters pending once even if several neighbours reach it.
std::vector<CellPlace> ConnectedArea(const TileMap& map, int column, int row) {
  std::vector<CellPlace> area;
  auto inside = [&](int c, int r) {
    return c >= 0 && r >= 0 && c < map.MapWidth && r < map.MapHeight;
  };
  if (!inside(column, row)) return area;
  // Taken after the bounds test, as an outside cell has no tile to read.
  const uint8_t tile = map.Cells[column][row];
  std::vector<bool> seen(static_cast<size_t>(kCellBytes), false);
  auto mark = [&](int c, int r) { seen[static_cast<size_t>(c * kGridSize + r)] = true; };
  auto wanted = [&](int c, int r) {
    // inside must come first: it keeps the index into seen and Cells in range. Column 2, row 5 has
    // its mark at 2 * kGridSize + 5.
    return inside(c, r) && !seen[static_cast<size_t>(c * kGridSize + r)] && map.Cells[c][r] == tile;
  };
  std::vector<CellPlace> pending = {{column, row}};
  mark(column, row);
  constexpr std::array<CellPlace, 4> kNeighbours = {{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}};
  while (!pending.empty()) {
    const CellPlace place = pending.back();
    pending.pop_back();
    area.push_back(place);
    for (const CellPlace& step : kNeighbours) {
      const int c = place.Column + step.Column, r = place.Row + step.Row;
      if (!wanted(c, r)) continue;
      mark(c, r);
      pending.push_back({c, r});
    }
  }
  return area;
}
