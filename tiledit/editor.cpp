// The editor screen and its main loop.
#include "tiledit/editor.h"

#include <cstring>

#include "kit/image_block.h"
#include "kit/text.h"
#include "platform/console.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/machine.h"
#include "tiledit/mouse.h"

TileMap Map;
std::string MapFile;
VekImage CopyTile = nullptr;
uint8_t CurrentTile = 0;
uint8_t LeftColor = 1;
uint8_t RightColor = 0;
int16_t ScrollX = 0;
int16_t ScrollY = 0;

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

void Bell() { pc::console::Write("\a"); }

// ARROW.VKI from the current directory, else the one shipped beside the
// program. When neither exists the kit reports the missing ARROW.VKI.
std::string PointerFileName() {
  const std::string here = std::string(kPointerName) + ".VKI";
  if (pc::FileExists(here)) return kPointerName;
  const std::string shipped = pc::ProgramDirectory() + "/" + here;
  if (pc::FileExists(shipped)) return shipped;
  return kPointerName;
}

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

void RedrawToolPanel() {
  HidePointer();
  DrawToolPanel();
  ShowPointer();
}

// One step of edge scrolling in each direction the pointer asks for.
bool ScrollAtEdges() {
  // The limits are worked out in 16 bits, as the scroll position is.
  const int16_t mapPixelsX = I16(Map.MapWidth * Map.TileWidth);
  const int16_t mapPixelsY = I16(Map.MapHeight * Map.TileHeight);
  bool moved = false;
  if (MouseX == 0 && ScrollX > 0) {
    --ScrollX;
    moved = true;
  }
  if (MouseY == 0 && ScrollY > 0) {
    --ScrollY;
    moved = true;
  }
  if (MouseX == kScreenRight && ScrollX < (mapPixelsX - kViewWidth) / Map.TileWidth) {
    ++ScrollX;
    moved = true;
  }
  if (MouseY == kScreenBottom && ScrollY < (mapPixelsY - kViewHeight) / Map.TileHeight) {
    ++ScrollY;
    moved = true;
  }
  return moved;
}

// Cells beyond the map's size but inside the grid take paint too; they are
// saved and never drawn.
void PaintMapView() {
  if (MouseX >= kViewWidth || MouseY >= kViewHeight) return;
  const int column = MouseX / Map.TileWidth + ScrollX;
  const int row = MouseY / Map.TileHeight + ScrollY;
  if (column < 0 || column >= kGridSize || row < 0 || row >= kGridSize) return;
  uint8_t& cell = Map.Cells[column][row];
  if (MouseLeft && cell != CurrentTile) {
    cell = CurrentTile;
    DrawMapView();
  }
  if (MouseRight && cell != 0) {
    cell = 0;
    DrawMapView();
  }
}

// Pixel edits in the magnified tile. Only the vertical grid lines are dead:
// on a horizontal line the pixel below it is edited.
void EditTile() {
  const bool inGrid = MouseX > kGridLeft && MouseY > kGridTop &&
                      MouseX < kGridLeft + kZoom * Map.TileWidth &&
                      MouseY < kGridTop + kZoom * Map.TileHeight;
  if (!inGrid || (MouseX - kGridLeft) % kZoom == 0) return;
  const int16_t x = I16((MouseX - kGridLeft) / kZoom);
  const int16_t y = I16((MouseY - kGridTop) / kZoom);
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

void NewTile() {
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
  RedrawToolPanel();
}

void FillTile() {
  for (int16_t y = 0; y < Map.TileHeight; ++y) {
    for (int16_t x = 0; x < Map.TileWidth; ++x) SetTilePoint(x, y, LeftColor);
  }
  RedrawToolPanel();
  DrawMapView();
}

void PasteTile() {
  std::memcpy(Map.Tiles[CurrentTile], CopyTile, Map.TileBytes());
  RedrawToolPanel();
  DrawMapView();
}

// The button actions of one pass; true when "Quit" was clicked.
bool RunButtonActions(bool& closed) {
  bool quit = false;
  if (QuitButton.Clicked()) quit = true;  // the rest of the pass still runs
  if (PrevButton.Clicked() && CurrentTile > 0) {
    --CurrentTile;
    RedrawToolPanel();
  }
  if (NextButton.Clicked() && CurrentTile < Map.TileCount - 1) {
    ++CurrentTile;
    RedrawToolPanel();
  }
  SwatchButton.Update();  // never drawn: the swatches lie under it
  if (SwatchButton.Clicked() && !PickColors()) {
    closed = true;
    return true;
  }
  if (NewTileButton.Clicked()) NewTile();
  if (FillButton.Clicked()) FillTile();
  if (SaveButton.Clicked() && !Map.Save(MapFile)) Bell();
  if (CopyButton.Clicked()) std::memcpy(CopyTile, Map.Tiles[CurrentTile], Map.TileBytes());
  if (PasteButton.Clicked()) PasteTile();
  return quit;
}

}  // namespace

void MemoryReport() {
  VekClose();
  VekErrorTitle("Not enough memory");
  pc::console::WriteLn("Please free up some memory before running this program.");
  pc::Exit(1);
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
  vek2::ImagePixels(Map.Tiles[CurrentTile])[y * Map.TileWidth + x] = colour;
  // Drawn with the pointer shown, as it always was.
  VekPutImage(Map.Tiles[CurrentTile], kPreviewX, kPreviewY, false);
}

void DrawMapView() {
  HidePointer();
  VekSetClip(0, 0, kViewRight, kViewBottom);
  Map.Draw(I16(ScrollX * Map.TileWidth), I16(ScrollY * Map.TileHeight));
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
}

void EditLoop() {
  if (!LoadPointer(PointerFileName(), 0, 0)) MemoryReport();
  CreateButtons();
  CurrentTile = 0;
  LeftColor = 1;
  RightColor = 0;
  ScrollX = 0;
  ScrollY = 0;
  DrawMapView();
  DrawToolPanel();
  ShowPointer();
  bool quit = false;
  do {
    MousePoll();
    if (pc::CloseRequested()) return;  // a closed window leaves as "Quit" does
    if (ScrollAtEdges()) {
      DrawMapView();
      pc::Delay(kScrollDelayMs);
    }
    PaintMapView();
    EditTile();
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
  } while (!quit);
}
