/*
 * Builds a map in the global Map and runs the editor's own loop on it. MakeTestMap must come
 * before EditTestMap, which takes the tile size from Map and closes the kit when the loop returns.
 */
#include "editor_run.h"

#include <vector>

#include "kit/vek2.h"
#include "tiledit/editor.h"

namespace tiledit_test {

uint8_t TestMapCell(int column, int row, int tileCount) {
  return static_cast<uint8_t>((column + 2 * row) % tileCount);
}

void MakeTestMap(int width, int height, int tileWidth, int tileHeight, int tileCount) {
  Map.Init(0, 0, 200, 180);
  Map.Setup(I16(width), I16(height), I16(tileWidth), I16(tileHeight));
  for (int t = 0; t < tileCount; ++t) {
    const std::vector<uint8_t> pixels(static_cast<size_t>(tileWidth * tileHeight),
                                      static_cast<uint8_t>(kFirstTileColour + t));
    // A failed assertion leaves only this function; the calling test goes on.
    ASSERT_TRUE(Map.AddTile(pixels.data()));
  }
  for (int c = 0; c < kGridSize; ++c) {
    for (int r = 0; r < kGridSize; ++r) {
      // Cells outside the map are cleared, so a later paint there shows.
      Map.Cells[c][r] = c < width && r < height ? TestMapCell(c, r, tileCount) : 0;
    }
  }
}

void EditTestMap(const std::string& mapFile) {
  ASSERT_TRUE(VekGetImage(CopyTile, 0, 0, I16(Map.TileWidth - 1), I16(Map.TileHeight - 1), true));
  MapFile = mapFile;
  EditLoop();
  VekClose();
}

// Column 2 of 8-pixel tiles gives x = 2 * 8 + 4 = 20.
std::string AtCell(int column, int row, int tileWidth, int tileHeight) {
  return "move " + std::to_string(column * tileWidth + tileWidth / 2) + " " +
         std::to_string(row * tileHeight + tileHeight / 2) + "\n";
}

std::string CtrlKey(char key) { return std::string("down lctrl\nkey ") + key + "\nup lctrl\n"; }

}  // namespace tiledit_test
