#include "tiledit/overview.h"

#include <algorithm>

#include "kit/image_block.h"
#include "kit/vek2.h"
#include "tiledit/cell_selection.h"
#include "tiledit/editor.h"
#include "tiledit/mouse.h"

namespace {

constexpr int kViewWidth = kViewRight + 1;
constexpr int kViewHeight = kViewBottom + 1;
constexpr uint8_t kOutside = 0;      // the view beyond the map's edges
constexpr uint8_t kCellOutline = 15;

struct Overview {
  bool shown = false;
  int originX = 0, originY = 0;  // the map pixel at the view's corner
  int scale = kOverviewHalf;
  int markColumn = -1, markRow = -1;  // the cell outlined, -1: none
};
Overview view;

int MapPixelWidth() { return Map.MapWidth * Map.TileWidth; }
int MapPixelHeight() { return Map.MapHeight * Map.TileHeight; }

// Centred on the middle of the normal view, inside the map where it can be.
void PlaceOrigin() {
  view.scale = OverviewScale();
  const int centreX = ScrollX * Map.TileWidth + kViewWidth / 2;
  const int centreY = ScrollY * Map.TileHeight + kViewHeight / 2;
  const int spanX = kViewWidth * view.scale, spanY = kViewHeight * view.scale;
  view.originX = std::clamp(centreX - spanX / 2, 0, std::max(0, MapPixelWidth() - spanX));
  view.originY = std::clamp(centreY - spanY / 2, 0, std::max(0, MapPixelHeight() - spanY));
}

uint8_t MapPixel(int x, int y) {
  const uint8_t tile = Map.Cells[x / Map.TileWidth][y / Map.TileHeight];
  return vek2::ImagePixels(Map.Tiles[tile])[(y % Map.TileHeight) * Map.TileWidth + x % Map.TileWidth];
}

// The map cell under the pointer in the overview; false off the map.
bool CellUnderPointer(int& column, int& row) {
  if (MouseX >= kViewWidth || MouseY >= kViewHeight) return false;
  const int x = view.originX + MouseX * view.scale, y = view.originY + MouseY * view.scale;
  if (x >= MapPixelWidth() || y >= MapPixelHeight()) return false;
  column = x / Map.TileWidth;
  row = y / Map.TileHeight;
  return true;
}

// The outline around a cell: the overview pixels it covers, and one more
// on each side.
void OutlineCell(int column, int row) {
  const int x1 = (column * Map.TileWidth - view.originX) / view.scale;
  const int y1 = (row * Map.TileHeight - view.originY) / view.scale;
  const int x2 = ((column + 1) * Map.TileWidth - 1 - view.originX) / view.scale;
  const int y2 = ((row + 1) * Map.TileHeight - 1 - view.originY) / view.scale;
  VekBox(I16(x1 - 1), I16(y1 - 1), I16(x2 + 1), I16(y2 + 1), kCellOutline);
}

}  // namespace

int OverviewScale() {
  const bool halfFits = MapPixelWidth() <= kViewWidth * kOverviewHalf &&
                        MapPixelHeight() <= kViewHeight * kOverviewHalf;
  return halfFits ? kOverviewHalf : kOverviewQuarter;
}

bool OverviewShown() { return view.shown; }

void ToggleOverview() {
  view.shown = !view.shown;
  ForgetCellSelection();
  view.markColumn = view.markRow = -1;
  if (view.shown) CellUnderPointer(view.markColumn, view.markRow);
  DrawMapView();
}

void DrawOverview() {
  PlaceOrigin();
  for (int y = 0; y < kViewHeight; ++y) {
    const int mapY = view.originY + y * view.scale;
    for (int x = 0; x < kViewWidth; ++x) {
      const int mapX = view.originX + x * view.scale;
      const bool onMap = mapX < MapPixelWidth() && mapY < MapPixelHeight();
      VekPutPixel(I16(x), I16(y), onMap ? MapPixel(mapX, mapY) : kOutside);
    }
  }
  if (view.markColumn >= 0) OutlineCell(view.markColumn, view.markRow);
}

void WorkOverview() {
  int column = -1, row = -1;
  const bool onMap = CellUnderPointer(column, row);
  if (onMap && MouseLeft) {
    // The cell clicked in the middle of the normal view, as near as it goes.
    ScrollTo(column - kViewWidth / Map.TileWidth / 2, row - kViewHeight / Map.TileHeight / 2);
    view.shown = false;
    IgnoreButtonsUntilUp();  // the click paints nothing in the normal view
    DrawMapView();
    return;
  }
  if (column != view.markColumn || row != view.markRow) {
    view.markColumn = column;
    view.markRow = row;
    DrawMapView();
  }
}

void ResetOverview() { view = Overview{}; }
