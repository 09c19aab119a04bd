// Cells by the rectangle: Ctrl with the left button drags a rectangle of
// cells out in the map view, Ctrl+C copies its cells, Ctrl+X cuts them to
// tile 0, and Ctrl+V pastes what was copied as a stamp that follows the
// pointer until a left click sets it (the right button drops it). A click
// in the map view takes a rectangle away; such clicks paint nothing.
// The copied cells live in the program's own memory, as undo does.
//
// Nothing of this is drawn before Ctrl+drag or Ctrl+V is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The rectangle of cells, corners inclusive, in map cells.
struct CellRect {
  int Left = 0, Top = 0, Right = -1, Bottom = -1;
  bool Empty() const { return Right < Left || Bottom < Top; }
  int Width() const { return Right - Left + 1; }
  int Height() const { return Bottom - Top + 1; }
};

// Cells copied: Width x Height tile numbers, row by row.
struct CellBlock {
  int Width = 0, Height = 0;
  std::vector<uint8_t> Tiles;
  uint8_t At(int column, int row) const { return Tiles[static_cast<size_t>(row * Width + column)]; }
};

// Once a pass, before the map view is painted: true when the mouse went to
// the selection or the stamp this pass, and the map view isn't painted.
bool WorkCellSelection();
// The keys: Ctrl+C, Ctrl+X and Ctrl+V. Copy and cut without a rectangle,
// and paste with nothing copied, ring the bell.
void CopyCells();
void CutCells();
void PasteCells();
// Draws the rectangle's outline or the stamp over the map view; called by
// DrawMapView under its clip rectangle.
void DrawCellSelection();
// The buttons held now paint nothing in the map view until they are up.
void IgnoreButtonsUntilUp();
// The rectangle and the stamp go, without a redraw; what was copied stays.
void ForgetCellSelection();
// The editor starts: nothing selected, copied or stamped.
void ResetCellSelection();

// What is selected and copied, for tests.
CellRect SelectedCells();
const CellBlock& CopiedCells();
