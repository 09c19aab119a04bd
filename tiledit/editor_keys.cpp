// The editor's keys at work: each one does what its button does, and undo
// and redo redraw what they changed.
#include "platform/keyboard.h"
#include "tiledit/cell_selection.h"
#include "tiledit/editor.h"
#include "tiledit/keys.h"
#include "tiledit/overview.h"
#include "tiledit/resize_mode.h"
#include "tiledit/undo.h"

namespace {

// A step that can't be undone or redone, or none to take, rings the bell.
void UndoStep(bool redo) {
  // The step itself may resize the map, so the old size is kept to be compared with the new one
  // afterwards.
  const int16_t width = Map.MapWidth, height = Map.MapHeight;
  const UndoResult result = redo ? History.Redo(Map, CurrentTile) : History.Undo(Map, CurrentTile);
  if (result != UndoResult::Done) {
    Bell();
    return;
  }
  // A change of size needs more than a redraw: the cell selection was made on the old grid, and
  // the scroll position must come inside the new limits. ShowResizedMap redraws both panels as
  // well, hence the return.
  if (Map.MapWidth != width || Map.MapHeight != height) {
    ForgetCellSelection();
    ShowResizedMap();
    return;
  }
  RedrawToolPanel();
  DrawMapView();
}

void ScrollByKey(bool left, bool up, bool right, bool down) {
  // At the edge of the map ScrollBy gives false, so a key held down there costs no redraw.
  if (ScrollBy(left, up, right, down)) DrawMapView();
}

}  // namespace

// Works through all the keys waiting, not just one. Quit is noted and the keys behind it still
// run, so a save typed right after it is carried out; a window closed during resizing returns at
// once and leaves the rest unread.
bool RunKeyCommands() {
  bool quit = false;
  for (ConsoleKey key; NextWaitingKey(key);) {
    switch (CommandForKey(key, pc::BiosShiftFlags())) {
      case EditorCommand::None: break;
      case EditorCommand::Undo: UndoStep(false); break;
      case EditorCommand::Redo: UndoStep(true); break;
      case EditorCommand::Quit: quit = true; break;
      case EditorCommand::Save: SaveMap(); break;
      case EditorCommand::NewTile: NewTile(); break;
      case EditorCommand::Fill: FillTile(); break;
      case EditorCommand::Copy: CopyCurrentTile(); break;
      case EditorCommand::Paste: PasteTile(); break;
      case EditorCommand::PreviousTile: PreviousTile(); break;
      case EditorCommand::NextTile: NextTile(); break;
      case EditorCommand::ScrollUp: ScrollByKey(false, true, false, false); break;
      case EditorCommand::ScrollDown: ScrollByKey(false, false, false, true); break;
      case EditorCommand::ScrollLeft: ScrollByKey(true, false, false, false); break;
      case EditorCommand::ScrollRight: ScrollByKey(false, false, true, false); break;
      case EditorCommand::CopyCells: CopyCells(); break;
      case EditorCommand::CutCells: CutCells(); break;
      case EditorCommand::PasteCells: PasteCells(); break;
      case EditorCommand::Overview: ToggleOverview(); break;
      case EditorCommand::Resize:
        if (!ResizeInEditor()) return true;  // the window was closed
        break;
    }
  }
  return quit;
}
