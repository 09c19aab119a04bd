/*
 * Runs the resize choice in an input loop of its own. Width, height and anchor are local to it,
 * and each key that changes them redraws the view with the outline; the map stays as it is until
 * Enter hands the three to ApplyResize. That function shifts the cells into a separate buffer,
 * then records cells and size together in the undo history.
 */
#include "tiledit/resize_mode.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/map_file.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/console.h"
#include "tiledit/cell_selection.h"
#include "tiledit/editor.h"
#include "tiledit/keys.h"
#include "tiledit/map_resize.h"
#include "tiledit/mouse.h"
#include "tiledit/overview.h"
#include "tiledit/save_state.h"

namespace {

using namespace pc::console;

// Tab goes through these in order. kAnchorTexts is read with the same index, so both lists and
// kAnchorCount must change together.
constexpr Anchor kAnchors[] = {Anchor::TopLeft,    Anchor::Top,    Anchor::TopRight,
                               Anchor::Left,       Anchor::Centre, Anchor::Right,
                               Anchor::BottomLeft, Anchor::Bottom, Anchor::BottomRight};
constexpr const char* kAnchorTexts[] = {"top left", "top",         "top right",
                                        "left",     "centre",      "right",
                                        "bottom left", "bottom",   "bottom right"};
constexpr int kAnchorCount = 9;
constexpr int kBigStep = 10;
constexpr uint8_t kOutline = 15;
constexpr uint8_t kInline = 0;
constexpr uint8_t kTextColor = 15;
constexpr uint8_t kTextShadow = 8;

// The map view with the new size outlined where it will lie, and the size.
void DrawChoice(int width, int height, int anchor) {
  DrawMapView();
  const CellShift shift = ShiftFor(kAnchors[anchor], Map.MapWidth, Map.MapHeight, width, height);
  // The new map's left edge lies at old column -shift.Columns. Held at the right, 10 columns grown
  // to 14 shift by 4: with tiles 16 wide and ScrollX 0, x1 is -64 and x2 is 159, the old right
  // edge.
  const int x1 = (-shift.Columns - ScrollX) * Map.TileWidth;
  const int y1 = (-shift.Rows - ScrollY) * Map.TileHeight;
  const int x2 = x1 + width * Map.TileWidth - 1, y2 = y1 + height * Map.TileHeight - 1;
  HidePointer();
  // The outline can reach past the view on each side; the clip keeps it off the rest of the
  // screen.
  VekSetClip(0, 0, kViewRight, kViewBottom);
  VekBox(I16(x1), I16(y1), I16(x2), I16(y2), kOutline);
  VekBox(I16(x1 + 1), I16(y1 + 1), I16(x2 - 1), I16(y2 - 1), kInline);
  VekWriteShadowed(1, 161, kTextColor, kTextShadow,
                   "New size " + VekIntToStr(width) + "x" + VekIntToStr(height) + ", " +
                       kAnchorTexts[anchor]);
  VekWriteShadowed(1, 170, kTextColor, kTextShadow, "Enter: resize  Esc: leave");
  VekSetClip(0, 0, kScreenRight, kScreenBottom);
  ShowPointer();
}

// Stops at the limits: 5 stepped by -10 gives 1, and 10 more then gives 11.
int Stepped(int value, int by) { return std::clamp(value + by, 1, kGridSize); }

}  // namespace

void ApplyResize(int width, int height, int anchor) {
  const CellShift shift = ShiftFor(kAnchors[anchor], Map.MapWidth, Map.MapHeight, width, height);
  std::vector<uint8_t> moved(kCellBytes);
  ShiftCells(&Map.Cells[0][0], moved.data(), shift);
  // Closes a step still open, so that undoing the resize doesn't take earlier edits with it.
  History.Commit();
  for (int column = 0; column < kGridSize; ++column) {
    for (int row = 0; row < kGridSize; ++row) SetMapCell(column, row, moved[vek2::MapFile::CellIndex(column, row)]);
  }
  // Takes the old size from Map, so the new one is stored only afterwards.
  History.Resized(Map.MapWidth, Map.MapHeight, width, height);
  History.Commit();
  Map.MapWidth = I16(width);
  Map.MapHeight = I16(height);
  ShowResizedMap();
}

bool ResizeInEditor() {
  int width = Map.MapWidth, height = Map.MapHeight, anchor = 0;
  if (OverviewShown()) ToggleOverview();  // the outline lies over the normal view
  ForgetCellSelection();
  DrawChoice(width, height, anchor);
  for (;;) {
    MousePoll();
    UpdateSaveNotice();
    if (CloseConfirmed()) return false;
    for (ConsoleKey key; NextWaitingKey(key);) {
      const int step = ShiftHeld() ? kBigStep : 1;
      if (key.Character == kKeyEnter) {
        // With the size unchanged, Enter only clears the outline, whatever the anchor, and leaves
        // the history alone.
        if (width != Map.MapWidth || height != Map.MapHeight) {
          ApplyResize(width, height, anchor);
        } else {
          DrawMapView();
        }
        return true;
      }
      if (key.Character == kKeyEscape || key.Character == 'r' || key.Character == 'R') {
        DrawMapView();
        return true;
      }
      if (key.Character == kKeyTab) {
        anchor = (anchor + 1) % kAnchorCount;
      } else if (key.Character == kKeyExtended) {
        switch (key.Code) {
          case kKeyLeft: width = Stepped(width, -step); break;
          case kKeyRight: width = Stepped(width, step); break;
          case kKeyUp: height = Stepped(height, -step); break;
          case kKeyDown: height = Stepped(height, step); break;
          // Goes on to the next waiting key, past the redraw below.
          default: continue;
        }
      } else {
        continue;
      }
      DrawChoice(width, height, anchor);
    }
  }
}
