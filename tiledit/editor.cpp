// The editor screen and its main loop.
#include "tiledit/editor.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <vector>

#include "kit/fatal.h"
#include "kit/image_block.h"
#include "kit/text.h"
#include "platform/console.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "tiledit/cell_selection.h"
#include "tiledit/flood_fill.h"
#include "tiledit/keys.h"
#include "tiledit/mouse.h"
#include "tiledit/overview.h"
#include "tiledit/save_state.h"

TileMap Map;
std::string MapFile;
VekImage CopyTile = nullptr;
uint8_t CurrentTile = 0;
uint8_t LeftColor = 1;
uint8_t RightColor = 0;
int16_t ScrollX = 0;
int16_t ScrollY = 0;
UndoHistory History;

namespace {
// The map's tiles and the copy buffer live in the machine's heap: a new
// machine has neither.
void PowerOnEditor() {
  Map = TileMap{};
  MapFile.clear();
  CopyTile = nullptr;
}
[[maybe_unused]] const bool kEditorRegistered = pc::RegisterPowerOnReset(PowerOnEditor);
}  // namespace

PushButton QuitButton, PrevButton, NextButton, SwatchButton, NewTileButton, FillButton,
    SaveButton, CopyButton, PasteButton, OkButton;

namespace {

constexpr uint8_t kTextColor = 15;
constexpr uint8_t kTextShadow = 8;
constexpr uint8_t kGridColor = 15;
constexpr uint8_t kSwatchOutline = 15;
constexpr int16_t kViewWidth = 150;
constexpr int16_t kViewHeight = 180;
constexpr int16_t kGridLeft = 155;    // the magnified tile
constexpr int16_t kGridTop = 5;
constexpr int kZoom = 5;
constexpr int16_t kPreviewX = 288;
constexpr int16_t kPreviewY = 5;
constexpr uint32_t kScrollDelayMs = 50;
const char* const kPointerName = "ARROW";

void WriteText(int x, int y, const std::string& text) {
  VekWriteShadowed(I16(x), I16(y), kTextColor, kTextShadow, text);
}

// ARROW.VKI from the current directory, else the one shipped beside the
// program. When neither exists the kit reports the missing ARROW.VKI.
std::string PointerFileName() {
  const std::string here = std::string(kPointerName) + ".VKI";
  if (pc::FileExists(here)) return kPointerName;
  const std::string shipped = pc::ProgramDirectory() + "/" + here;
  if (pc::FileExists(shipped)) return shipped;
  return kPointerName;
}

}  // namespace

bool FindPointerFile(std::string& lookedIn) {
  const std::string here = std::string(kPointerName) + ".VKI";
  if (pc::FileExists(here) || pc::FileExists(pc::ProgramDirectory() + "/" + here)) return true;
  std::error_code error;
  const std::filesystem::path current = std::filesystem::current_path(error);
  lookedIn = error ? std::string(".") : current.string();
  if (lookedIn != pc::ProgramDirectory()) lookedIn += " and " + pc::ProgramDirectory();
  return false;
}

namespace {

void CreateButtons() {
  QuitButton.Init(5, 184, 35, 12, "Quit");
  PrevButton.Init(155, 169, 15, 8, "-");
  NextButton.Init(205, 169, 15, 8, "+");
  // Over both swatches, but one column short of the right one's edge.
  SwatchButton.Init(kLeftSwatch.X1, kLeftSwatch.Y1, I16(kRightSwatch.X2 - kLeftSwatch.X1),
                    I16(kLeftSwatch.Y2 - kLeftSwatch.Y1 + 1), "");
  NewTileButton.Init(45, 184, 40, 12, "New tile");
  FillButton.Init(230, 169, 35, 8, "Fill");
  SaveButton.Init(90, 184, 35, 12, "Save");
  CopyButton.Init(270, 169, 15, 8, "C");
  PasteButton.Init(290, 169, 15, 8, "P");
  OkButton.Init(75, 120, 35, 12, "Ok");
}

// The buttons the tool panel draws and the loop polls, in this order.
PushButton* const kPanelButtons[] = {&QuitButton,  &PrevButton, &NextButton, &NewTileButton,
                                    &FillButton,  &SaveButton, &CopyButton, &PasteButton};


// The last first column and row the view scrolls to, worked out in 16 bits
// as the scroll position is.
int ScrollLimitX() { return (I16(Map.MapWidth * Map.TileWidth) - kViewWidth) / Map.TileWidth; }
int ScrollLimitY() {
  return (I16(Map.MapHeight * Map.TileHeight) - kViewHeight) / Map.TileHeight;
}

bool ScrollAtEdges() {
  return ScrollBy(MouseX == 0, MouseY == 0, MouseX == kScreenRight, MouseY == kScreenBottom);
}

bool InMapView() { return MouseX < kViewWidth && MouseY < kViewHeight; }

// The cell under the pointer in the map view.
void CellUnderMouse(int& column, int& row) {
  column = MouseX / Map.TileWidth + ScrollX;
  row = MouseY / Map.TileHeight + ScrollY;
}

// Shift with the left button: the connected area of the cell's tile takes
// the current tile.
void FloodFillCells(int column, int row) {
  if (Map.Cells[column][row] == CurrentTile) return;
  const std::vector<CellPlace> area = ConnectedArea(Map, column, row);
  if (area.empty()) return;
  for (const CellPlace& place : area) SetMapCell(place.Column, place.Row, CurrentTile);
  DrawMapView();
}

// Cells beyond the map's size but inside the grid take paint too; they are
// saved and never drawn.
void PaintMapView() {
  if (!InMapView()) return;
  int column, row;
  CellUnderMouse(column, row);
  if (column < 0 || column >= kGridSize || row < 0 || row >= kGridSize) return;
  if (MouseLeft && ShiftHeld()) {
    FloodFillCells(column, row);
  } else if (MouseLeft && Map.Cells[column][row] != CurrentTile) {
    SetMapCell(column, row, CurrentTile);
    DrawMapView();
  }
  if (MouseRight && Map.Cells[column][row] != 0) {
    SetMapCell(column, row, 0);
    DrawMapView();
  }
}

// The pixel of the magnified tile under the pointer. Only the vertical grid
// lines are dead: on a horizontal line it is the pixel below the line.
bool GridPixelUnderMouse(int16_t& x, int16_t& y) {
  const bool inGrid = MouseX > kGridLeft && MouseY > kGridTop &&
                      MouseX < kGridLeft + kZoom * Map.TileWidth &&
                      MouseY < kGridTop + kZoom * Map.TileHeight;
  if (!inGrid || (MouseX - kGridLeft) % kZoom == 0) return false;
  x = I16((MouseX - kGridLeft) / kZoom);
  y = I16((MouseY - kGridTop) / kZoom);
  return true;
}

// The middle button picks: in the map view the tile under the pointer
// becomes the current tile, in the tile grid the colour under it the left
// colour.
void PickWithMiddle() {
  if (!MouseMiddle) return;
  int16_t x, y;
  if (InMapView()) {
    if (OverviewShown()) return;
    int column, row;
    CellUnderMouse(column, row);
    if (column >= Map.MapWidth || row >= Map.MapHeight) return;  // nothing shows there
    const uint8_t tile = Map.Cells[column][row];
    if (tile == CurrentTile || tile >= Map.TileCount) return;
    CurrentTile = tile;
    RedrawToolPanel();
  } else if (GridPixelUnderMouse(x, y) && GetTilePoint(x, y) != LeftColor) {
    LeftColor = GetTilePoint(x, y);
    HidePointer();
    DrawSwatch(kLeftSwatch, LeftColor);
    ShowPointer();
  }
}

// Pixel edits in the magnified tile.
void EditTile() {
  int16_t x, y;
  if (!GridPixelUnderMouse(x, y)) return;
  bool changed = false;
  auto paint = [&](uint8_t colour) {
    if (GetTilePoint(x, y) != colour) {
      SetTilePoint(x, y, colour);
      changed = true;
    }
  };
  if (MouseLeft && !MouseRight) paint(LeftColor);
  if (MouseRight && !MouseLeft) paint(RightColor);
  if (MouseLeft && MouseRight) paint(0);
  if (changed) DrawMapView();
}

// The button actions of one pass; true when "Quit" was clicked.
bool RunButtonActions(bool& closed) {
  bool quit = false;
  if (QuitButton.Clicked()) quit = true;  // the rest of the pass still runs
  if (PrevButton.Clicked()) PreviousTile();
  if (NextButton.Clicked()) NextTile();
  SwatchButton.Update();  // never drawn: the swatches lie under it
  if (SwatchButton.Clicked() && !PickColors()) {
    closed = true;
    return true;
  }
  if (NewTileButton.Clicked()) NewTile();
  if (FillButton.Clicked()) FillTile();
  if (SaveButton.Clicked()) SaveMap();
  if (CopyButton.Clicked()) CopyCurrentTile();
  if (PasteButton.Clicked()) PasteTile();
  return quit;
}

}  // namespace

bool MapCellUnderMouse(int& column, int& row) {
  if (!InMapView()) return false;
  CellUnderMouse(column, row);
  return true;
}

void SetMapCell(int column, int row, uint8_t tile) {
  uint8_t& cell = Map.Cells[column][row];
  History.Cell(column, row, cell, tile);
  cell = tile;
}

void ScrollTo(int column, int row) {
  ScrollX = I16(std::clamp(column, 0, std::max(0, ScrollLimitX())));
  ScrollY = I16(std::clamp(row, 0, std::max(0, ScrollLimitY())));
}

void ShowResizedMap() {
  ScrollTo(ScrollX, ScrollY);
  HidePointer();
  VekFilledBox(0, 0, kViewRight, kViewBottom, 0, 0);
  ShowPointer();
  RedrawToolPanel();
  DrawMapView();
}

// One step of scrolling in each direction asked for; true when the view moved.
bool ScrollBy(bool left, bool up, bool right, bool down) {
  bool moved = false;
  if (left && ScrollX > 0) {
    --ScrollX;
    moved = true;
  }
  if (up && ScrollY > 0) {
    --ScrollY;
    moved = true;
  }
  if (right && ScrollX < ScrollLimitX()) {
    ++ScrollX;
    moved = true;
  }
  if (down && ScrollY < ScrollLimitY()) {
    ++ScrollY;
    moved = true;
  }
  return moved;
}

void Bell() { pc::console::Write("\a"); }

void RedrawToolPanel() {
  HidePointer();
  DrawToolPanel();
  ShowPointer();
}

// Fill, paste and a new tile are each a step of their own, also when a drag
// ends on their button.
void NewTile() {
  History.Commit();
  if (Map.TileCount == kMaxTiles) {
    Bell();
    return;
  }
  VekSelPage(1);
  VekClear(0);
  const bool made = VekGetImage(Map.Tiles[Map.TileCount], 0, 0, I16(Map.TileWidth - 1),
                                I16(Map.TileHeight - 1), true);
  VekSelPage(0);
  if (!made) {  // no room on the heap: nothing changes, as when the map is full
    Bell();
    return;
  }
  CurrentTile = static_cast<uint8_t>(Map.TileCount);
  ++Map.TileCount;
  History.TileAdded(CurrentTile);
  RedrawToolPanel();
}

void FillTile() {
  History.Commit();
  for (int16_t y = 0; y < Map.TileHeight; ++y) {
    for (int16_t x = 0; x < Map.TileWidth; ++x) SetTilePoint(x, y, LeftColor);
  }
  History.Commit();
  RedrawToolPanel();
  DrawMapView();
}

void PasteTile() {
  History.Commit();
  const uint8_t* pixels = vek2::ImagePixels(Map.Tiles[CurrentTile]);
  const uint8_t* copied = vek2::ImagePixels(CopyTile);
  const auto count = static_cast<uint32_t>(Map.TileWidth * Map.TileHeight);
  for (uint32_t i = 0; i < count; ++i) History.Pixel(CurrentTile, i, pixels[i], copied[i]);
  History.Commit();
  std::memcpy(Map.Tiles[CurrentTile], CopyTile, Map.TileBytes());
  RedrawToolPanel();
  DrawMapView();
}

// A failed save sounds the bell and says why in the button bar; one that
// succeeds marks the map saved.
void SaveMap() {
  const bool saved = Map.Save(MapFile);
  NoteSaveResult(saved, pc::FileFailureReason());
  if (saved) {
    History.MarkSaved();
    ClearSaveFailure();
  } else {
    Bell();
    ShowSaveFailure(pc::FileFailureReason());
  }
}

void CopyCurrentTile() { std::memcpy(CopyTile, Map.Tiles[CurrentTile], Map.TileBytes()); }

void PreviousTile() {
  if (CurrentTile == 0) return;
  --CurrentTile;
  RedrawToolPanel();
}

void NextTile() {
  if (CurrentTile >= Map.TileCount - 1) return;
  ++CurrentTile;
  RedrawToolPanel();
}

void MemoryReport() {
  vek2::FatalError("Not enough memory", "Please free up some memory before running this program.");
}

void DrawSwatch(const ScreenRect& swatch, uint8_t colour) {
  VekFilledBox(swatch.X1, swatch.Y1, swatch.X2, swatch.Y2, kSwatchOutline, colour);
}

uint8_t GetTilePoint(int16_t x, int16_t y) {
  return vek2::ImagePixels(Map.Tiles[CurrentTile])[y * Map.TileWidth + x];
}

void SetTilePoint(int16_t x, int16_t y, uint8_t colour) {
  HidePointer();
  VekFilledBox(I16(kGridLeft + 1 + kZoom * x), I16(kGridTop + 1 + kZoom * y),
               I16(kGridLeft + 4 + kZoom * x), I16(kGridTop + 4 + kZoom * y), colour, colour);
  VekPutPixel(I16(kPreviewX + x), I16(kPreviewY + y), colour);
  ShowPointer();
  uint8_t& pixel = vek2::ImagePixels(Map.Tiles[CurrentTile])[y * Map.TileWidth + x];
  History.Pixel(CurrentTile, static_cast<uint32_t>(y * Map.TileWidth + x), pixel, colour);
  pixel = colour;
  // Redrawn with the pointer shown: the pointer is over the magnified tile,
  // not over the preview beside it.
  VekPutImage(Map.Tiles[CurrentTile], kPreviewX, kPreviewY, false);
}

void DrawMapView() {
  HidePointer();
  VekSetClip(0, 0, kViewRight, kViewBottom);
  if (OverviewShown()) {
    DrawOverview();
  } else {
    Map.Draw(I16(ScrollX * Map.TileWidth), I16(ScrollY * Map.TileHeight));
    DrawCellSelection();
  }
  WriteText(1, 1, VekIntToStr(ScrollX) + "," + VekIntToStr(ScrollY));
  VekSetClip(0, 0, kScreenRight, kScreenBottom);
  ShowPointer();
}

void DrawToolPanel() {
  DrawPanel(150, 0, 319, 179);
  DrawPanel(0, 180, 319, 199);
  const uint8_t* tile = Map.Tiles[CurrentTile];
  for (int y = 0; y < Map.TileHeight; ++y) {
    for (int x = 0; x < Map.TileWidth; ++x) {
      VekFilledBox(I16(kGridLeft + kZoom * x), I16(kGridTop + kZoom * y),
                   I16(kGridLeft + kZoom + kZoom * x), I16(kGridTop + kZoom + kZoom * y),
                   kGridColor, vek2::ImagePixels(tile)[y * Map.TileWidth + x]);
    }
  }
  VekBox(287, 4, I16(288 + Map.TileWidth), I16(5 + Map.TileHeight), kGridColor);
  VekPutImage(tile, kPreviewX, kPreviewY, false);
  WriteText(155, 161, "Map: " + VekIntToStr(Map.MapWidth) + "x" + VekIntToStr(Map.MapHeight));
  WriteText(200, 161,
            "Tiles: " + VekIntToStr(Map.TileWidth) + "x" + VekIntToStr(Map.TileHeight));
  WriteText(175, 170, "Tile " + VekIntToStr(CurrentTile));
  DrawSwatch(kLeftSwatch, LeftColor);
  DrawSwatch(kRightSwatch, RightColor);
  for (PushButton* button : kPanelButtons) button->Draw();
  RedrawSaveNotice();
}

void EditLoop() {
  if (!LoadPointer(PointerFileName(), 0, 0)) MemoryReport();
  CreateButtons();
  CurrentTile = 0;
  LeftColor = 1;
  RightColor = 0;
  ScrollX = 0;
  ScrollY = 0;
  History.Clear();
  ResetCellSelection();
  ResetOverview();
  DrawMapView();
  DrawToolPanel();
  ShowPointer();
  StartSaveState();
  bool quit = false;
  do {
    MousePoll();
    UpdateSaveNotice();
    if (CloseConfirmed()) return;  // a closed window leaves as "Quit" does
    if (ScrollAtEdges()) {
      DrawMapView();
      pc::Delay(kScrollDelayMs);
    }
    if (OverviewShown()) {
      WorkOverview();
    } else if (!WorkCellSelection()) {
      PaintMapView();
    }
    EditTile();
    PickWithMiddle();
    for (PushButton* button : kPanelButtons) {
      if (button->Update()) {
        HidePointer();
        button->Draw();
        ShowPointer();
      }
    }
    bool closed = false;
    quit = RunButtonActions(closed);
    if (closed) return;
    if (RunKeyCommands()) quit = true;
    // A drag is one step: it ends when the buttons are up.
    if (!MouseLeft && !MouseRight) History.Commit();
    SetMapModified(History.Unsaved());
  } while (!quit);
}
