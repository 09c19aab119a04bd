// A map made larger or smaller: its width and height in cells change, and
// its cells move with the side or corner they are held at. The 200 x 200
// grid stays: cells beyond the new size are kept as the map file keeps
// them, and come back when the map grows again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class Anchor { TopLeft, Top, TopRight, Left, Centre, Right, BottomLeft, Bottom, BottomRight };

// "top-left", "top", "top-right", "left", "centre" (or "center"), "right",
// "bottom-left", "bottom", "bottom-right".
std::optional<Anchor> AnchorNamed(std::string_view name);
constexpr const char* kAnchorNames =
    "top-left, top, top-right, left, centre, right, bottom-left, bottom or bottom-right";

// How far every cell moves for a resize held at anchor: nothing for the top
// left corner, the whole change for the right and bottom sides, half of it
// (toward zero) for the middle.
struct CellShift {
  int Columns = 0;
  int Rows = 0;
};
CellShift ShiftFor(Anchor anchor, int oldWidth, int oldHeight, int newWidth, int newHeight);

// The 200 x 200 cells of from ([column x 200 + row]) moved by shift into to:
// cells moved off the grid are gone, places no cell moved to hold tile 0.
void ShiftCells(const uint8_t* from, uint8_t* to, CellShift shift);

// "30x15" (or "30X15"): each 1 to 200.
bool ParseMapSize(std::string_view text, int& width, int& height);
