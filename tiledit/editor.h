// The editor screen: the map view on the left, the tool panel with the
// magnified tile on the right, the button bar along the bottom, and the loop
// that works them with the mouse.
#pragma once

#include <cstdint>
#include <string>

#include "kit/vek2.h"
#include "tiledit/buttons.h"
#include "tiledit/tilemap.h"
#include "tiledit/undo.h"

// A screen coordinate worked out in int, as the kit takes it: 16 bits.
inline int16_t I16(int value) { return static_cast<int16_t>(value); }

// A rectangle on the screen, corners inclusive.
struct ScreenRect {
  int16_t X1, Y1, X2, Y2;
};

constexpr int16_t kViewRight = 149;  // the map view is (0, 0) to (149, 179)
constexpr int16_t kViewBottom = 179;
constexpr int16_t kScreenRight = 319;
constexpr int16_t kScreenBottom = 199;
// The two colour swatches of the tool panel; the swatch button lies over both.
constexpr ScreenRect kLeftSwatch{155, 150, 230, 158};
constexpr ScreenRect kRightSwatch{235, 150, 310, 158};

extern TileMap Map;               // the map being edited, for the whole run
extern std::string MapFile;       // the name "Save" writes to
extern VekImage CopyTile;         // what "C" copies and "P" pastes
extern uint8_t CurrentTile;
extern uint8_t LeftColor;
extern uint8_t RightColor;
extern int16_t ScrollX;
extern int16_t ScrollY;
extern UndoHistory History;       // what Ctrl+Z undoes

extern PushButton QuitButton, PrevButton, NextButton, SwatchButton, NewTileButton,
    FillButton, SaveButton, CopyButton, PasteButton, OkButton;

// Runs the editor until "Quit" is clicked or the window is closed.
void EditLoop();
// Whether the pointer picture ARROW.VKI is there to load; when it isn't,
// lookedIn names the folders searched.
bool FindPointerFile(std::string& lookedIn);
void DrawMapView();    // hides the pointer itself
void DrawToolPanel();  // callers hide the pointer
void DrawSwatch(const ScreenRect& swatch, uint8_t colour);  // callers hide the pointer
void SetTilePoint(int16_t x, int16_t y, uint8_t colour);
uint8_t GetTilePoint(int16_t x, int16_t y);
// The colour picker. False when the window was closed while it was open.
bool PickColors();

// The editor's actions, the same from a button or a key. Those that change
// the map are a step of undo each.
void NewTile();
void FillTile();
void PasteTile();
void SaveMap();
void CopyCurrentTile();
void PreviousTile();
void NextTile();
// One cell of scrolling in each direction asked for, within the view's
// limits; true when the view moved. The caller redraws.
bool ScrollBy(bool left, bool up, bool right, bool down);
// The view's first column and row, as near to these as its limits allow.
// The caller redraws.
void ScrollTo(int column, int row);
// After the map's size changed: the map view cleared and drawn again, the
// scroll position kept inside the view's new limits, the tool panel redrawn.
void ShowResizedMap();
void RedrawToolPanel();  // hides the pointer itself
// The map cell under the pointer; false when the pointer isn't over the map
// view. The cell may lie beyond the map's size.
bool MapCellUnderMouse(int& column, int& row);
// A cell takes a tile, recorded for undo.
void SetMapCell(int column, int row, uint8_t tile);
void Bell();
// The keys waiting this pass (editor_keys.cpp); true when one asks to quit.
bool RunKeyCommands();

// Ends the program with the "Not enough memory" report, in text mode.
[[noreturn]] void MemoryReport();
