// Flood fill of cells on a table of shapes.
#include "tiledit/flood_fill.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tiledit/tilemap.h"

namespace {

// The strings of rows and area are read as [row][column], while the start is given column first.
// Row strings of one shape need equal lengths, since the map's width is taken from the first.
struct Shape {
  const char* name;
  std::vector<std::string> rows;  // digits: the tile of each cell
  int column, row;                // where the fill starts
  std::vector<std::string> area;  // '#' for the cells of the area
};

TEST(FloodFill, FindsTheConnectedAreaOfOneTile) {
  const std::vector<Shape> shapes = {
      {"one tile everywhere", {"000", "000"}, 1, 1, {"###", "###"}},
      {"a one-cell area", {"111", "101", "111"}, 1, 1, {"...", ".#.", "..."}},
      {"diagonals don't connect", {"01", "10"}, 0, 0, {"#.", ".."}},
      {"around a bend", {"0100", "0101", "0001"}, 0, 0, {"#.##", "#.#.", "###."}},
      {"along the map's edge", {"1110", "0010", "1110"}, 3, 0, {"...#", "...#", "...#"}},
      {"a one-cell map", {"5"}, 0, 0, {"#"}},
  };
  for (const Shape& s : shapes) {
    SCOPED_TRACE(s.name);
    TileMap map;
    const int width = static_cast<int>(s.rows[0].size()), height = static_cast<int>(s.rows.size());
    map.Setup(static_cast<int16_t>(width), static_cast<int16_t>(height), 8, 8);
    for (size_t r = 0; r < s.rows.size(); ++r)
      for (size_t c = 0; c < s.rows[r].size(); ++c)
        map.Cells[c][r] = static_cast<uint8_t>(s.rows[r][c] - '0');
    // Starts as all dots and gets a '#' for each place returned, so the comparison at the end
    // shows missing and extra cells alike, whatever order the fill lists them in.
    std::vector<std::string> found(s.rows.size(), std::string(s.rows[0].size(), '.'));
    const std::vector<CellPlace> area = ConnectedArea(map, s.column, s.row);
    // Stops here on an empty result, because front() on an empty vector is undefined.
    ASSERT_FALSE(area.empty());
    EXPECT_EQ(area.front().Column, s.column);
    for (const CellPlace& place : area) {
      // These bounds are asserted before the place is used as an index into found, which is no
      // larger than the map.
      ASSERT_LT(place.Column, width);  // cells beyond the map hold 0 too, and stay out
      ASSERT_LT(place.Row, height);
      char& mark = found[static_cast<size_t>(place.Row)][static_cast<size_t>(place.Column)];
      EXPECT_EQ(mark, '.') << "twice";
      mark = '#';
    }
    EXPECT_EQ(found, s.area);
  }
}

TEST(FloodFill, TheWholeGridAndOutsideTheMap) {
  TileMap map;
  map.Setup(kGridSize, kGridSize, 1, 1);
  // With one tile over the full grid, a fill from the last corner has to list as many places as
  // the grid has cells.
  EXPECT_EQ(ConnectedArea(map, 199, 199).size(), static_cast<size_t>(kCellBytes));
  map.Setup(10, 10, 1, 1);
  // Columns and rows of a 10 x 10 map end at 9, so 10 is the first value outside; each axis is
  // tried with the other one valid.
  EXPECT_TRUE(ConnectedArea(map, 10, 3).empty());
  EXPECT_TRUE(ConnectedArea(map, 3, 10).empty());
}

}  // namespace
