/*
 * Keeps one selection state for the map view and moves it on once a pass. WorkCellSelection reads
 * the mouse and feeds either a drag, which stretches the rectangle, or a stamp, which follows the
 * pointer; at most one of the two is active. The key commands fill the copied block from the
 * rectangle and turn it into a stamp. Map changes go through SetMapCell between two History
 * commits, so a cut or a set stamp undoes as one step. Changes show through DrawMapView, which
 * calls back into DrawCellSelection.
 */
#include "tiledit/cell_selection.h"

#include <algorithm>

#include "kit/vek2.h"
#include "tiledit/editor.h"
#include "tiledit/keys.h"
#include "tiledit/mouse.h"
#include "tiledit/overview.h"

namespace {

constexpr uint8_t kOutline = 15;  // white, and black inside it, to show on any tile
constexpr uint8_t kInline = 0;

struct Selection {
  bool dragging = false;
  int anchorColumn = 0, anchorRow = 0;
  CellRect cells;                 // empty: nothing selected
  CellBlock copied;
  bool stamping = false;
  int stampColumn = 0, stampRow = 0;  // the stamp's top-left cell
  bool leftWasDown = false;
  bool swallowButtons = false;  // a click that set or dropped something paints nothing
};
Selection state;

// The cell under the pointer, kept inside the map.
bool MapCellHere(int& column, int& row) {
  // The view can reach past a small map: with 8 rows of 16 pixels and no scrolling, y = 170 gives
  // row 10, which becomes 7.
  if (!MapCellUnderMouse(column, row)) return false;
  column = std::clamp(column, 0, Map.MapWidth - 1);
  row = std::clamp(row, 0, Map.MapHeight - 1);
  return true;
}

// Sorts the corners so a drag may run any way: from (5,2) to (3,6) gives Left 3, Top 2, Right 5,
// Bottom 6.
CellRect Spanned(int column1, int row1, int column2, int row2) {
  return {std::min(column1, column2), std::min(row1, row2), std::max(column1, column2),
          std::max(row1, row2)};
}

// Screen corners of a rectangle of cells in the map view.
void OutlineCells(const CellRect& cells) {
  const int x1 = (cells.Left - ScrollX) * Map.TileWidth;
  const int y1 = (cells.Top - ScrollY) * Map.TileHeight;
  // One cell further, less one pixel, is the last pixel of the right cell: cells 2 to 3 at 16
  // pixels, unscrolled, span x 32 to 63.
  const int x2 = (cells.Right + 1 - ScrollX) * Map.TileWidth - 1;
  const int y2 = (cells.Bottom + 1 - ScrollY) * Map.TileHeight - 1;
  VekBox(I16(x1), I16(y1), I16(x2), I16(y2), kOutline);
  // Needs three pixels each way, or the inner corners would cross, as they would around a single
  // one-pixel tile.
  if (x2 - x1 >= 2 && y2 - y1 >= 2) VekBox(I16(x1 + 1), I16(y1 + 1), I16(x2 - 1), I16(y2 - 1), kInline);
}

CellRect StampCells() {
  return {state.stampColumn, state.stampRow, state.stampColumn + state.copied.Width - 1,
          state.stampRow + state.copied.Height - 1};
}

// A stamp may hang over the map's right or bottom edge, so its cells are tested one by one.
bool InMap(int column, int row) {
  return column >= 0 && row >= 0 && column < Map.MapWidth && row < Map.MapHeight;
}

void DrawStamp() {
  const CellBlock& block = state.copied;
  for (int row = 0; row < block.Height; ++row) {
    for (int column = 0; column < block.Width; ++column) {
      const int mapColumn = state.stampColumn + column, mapRow = state.stampRow + row;
      const uint8_t tile = block.At(column, row);
      if (!InMap(mapColumn, mapRow) || tile >= Map.TileCount) continue;
      VekPutImage(Map.Tiles[tile], I16((mapColumn - ScrollX) * Map.TileWidth),
                  I16((mapRow - ScrollY) * Map.TileHeight), false);
    }
  }
  OutlineCells(StampCells());
}

// The stamp's cells into the map, the part inside it: one step of undo.
void SetStamp() {
  // Closes any step still open, so undoing the stamp takes back nothing painted before it.
  History.Commit();
  const CellBlock& block = state.copied;
  for (int row = 0; row < block.Height; ++row) {
    for (int column = 0; column < block.Width; ++column) {
      const int mapColumn = state.stampColumn + column, mapRow = state.stampRow + row;
      const uint8_t tile = block.At(column, row);
      // A tile taken back by undo since the copy is left out.
      if (InMap(mapColumn, mapRow) && tile < Map.TileCount) SetMapCell(mapColumn, mapRow, tile);
    }
  }
  History.Commit();
}

// The stamp is set where it was last placed, even if the pointer moved in the same pass. Off the
// map view it stays put and keeps waiting.
bool WorkStamp(bool leftPressed) {
  int column, row;
  if (!MapCellUnderMouse(column, row)) return false;
  if (leftPressed) {
    SetStamp();
    state.stamping = false;
    IgnoreButtonsUntilUp();
    DrawMapView();
  } else if (MouseRight) {
    state.stamping = false;
    IgnoreButtonsUntilUp();
    DrawMapView();
  } else if (column != state.stampColumn || row != state.stampRow) {
    state.stampColumn = column;
    state.stampRow = row;
    DrawMapView();
  }
  return true;
}

void WorkDrag() {
  int column, row;
  // Letting go ends the drag but keeps the rectangle for copy and cut.
  if (!MouseLeft) {
    state.dragging = false;
    return;
  }
  if (!MapCellHere(column, row)) return;  // off the view the rectangle waits
  const CellRect now = Spanned(state.anchorColumn, state.anchorRow, column, row);
  if (now.Left != state.cells.Left || now.Top != state.cells.Top ||
      now.Right != state.cells.Right || now.Bottom != state.cells.Bottom) {
    state.cells = now;
    DrawMapView();
  }
}

}  // namespace

bool WorkCellSelection() {
  const bool leftPressed = MouseLeft && !state.leftWasDown;
  // Noted before any return below; otherwise a button held through an ignored click would later
  // look newly pressed.
  state.leftWasDown = MouseLeft;
  if (state.swallowButtons) {
    if (MouseLeft || MouseRight) return true;
    state.swallowButtons = false;
  }
  if (state.stamping) return WorkStamp(leftPressed);
  if (state.dragging) {
    WorkDrag();
    return true;
  }
  int column, row;
  if (leftPressed && CtrlHeld() && MapCellHere(column, row)) {
    state.dragging = true;
    state.anchorColumn = column;
    state.anchorRow = row;
    state.cells = Spanned(column, row, column, row);
    DrawMapView();
    return true;
  }
  // A click in the map view takes the rectangle away, and paints nothing.
  if (!state.cells.Empty() && (MouseLeft || MouseRight) && MapCellUnderMouse(column, row)) {
    state.cells = CellRect{};
    IgnoreButtonsUntilUp();
    DrawMapView();
    return true;
  }
  return false;
}

void CopyCells() {
  const CellRect& cells = state.cells;
  if (cells.Empty()) {
    Bell();
    return;
  }
  // Filled row by row, the order CellBlock::At reads. Only tile numbers are kept, so a stamp shows
  // the tiles' present pixels.
  CellBlock block{cells.Width(), cells.Height(), {}};
  for (int row = cells.Top; row <= cells.Bottom; ++row) {
    for (int column = cells.Left; column <= cells.Right; ++column)
      block.Tiles.push_back(Map.Cells[column][row]);
  }
  state.copied = std::move(block);
}

void CutCells() {
  if (state.cells.Empty()) {
    Bell();
    return;
  }
  // Must come before the cells are cleared to 0. The rectangle stays selected afterwards.
  CopyCells();
  History.Commit();
  for (int row = state.cells.Top; row <= state.cells.Bottom; ++row) {
    for (int column = state.cells.Left; column <= state.cells.Right; ++column)
      SetMapCell(column, row, 0);
  }
  History.Commit();
  DrawMapView();
}

void PasteCells() {
  if (state.copied.Tiles.empty()) {
    Bell();
    return;
  }
  if (OverviewShown()) ToggleOverview();  // the stamp goes on the normal view
  state.cells = CellRect{};
  state.dragging = false;
  state.stamping = true;
  int column, row;
  if (MapCellUnderMouse(column, row)) {
    state.stampColumn = column;
    state.stampRow = row;
  } else {
    // With the pointer off the view, the stamp starts at the first visible cell.
    state.stampColumn = ScrollX;
    state.stampRow = ScrollY;
  }
  DrawMapView();
}

void DrawCellSelection() {
  if (state.stamping) {
    DrawStamp();
  } else if (!state.cells.Empty()) {
    OutlineCells(state.cells);
  }
}

void IgnoreButtonsUntilUp() { state.swallowButtons = true; }

void ForgetCellSelection() {
  state.dragging = false;
  state.stamping = false;
  state.cells = CellRect{};
}

void ResetCellSelection() { state = Selection{}; }

CellRect SelectedCells() { return state.cells; }
const CellBlock& CopiedCells() { return state.copied; }
