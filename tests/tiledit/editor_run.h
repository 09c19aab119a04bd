// The editor run in this process on a map made up for the test, with an
// input script, until the script ends; the map it leaves stays in Map.
#pragma once

#include <cstdint>
#include <string>

#include "tiledit_fixture.h"

namespace tiledit_test {

// A map of width x height cells of tiles of tileWidth x tileHeight pixels:
// tile t is all colour kFirstTileColour + t, and cell (c, r) holds
// (c + 2r) mod tileCount.
constexpr int kFirstTileColour = 32;
void MakeTestMap(int width, int height, int tileWidth, int tileHeight, int tileCount);
uint8_t TestMapCell(int column, int row, int tileCount);

// Edits the map MakeTestMap made (after StartEditorUnits with the script),
// saved as mapFile, until the script ends.
void EditTestMap(const std::string& mapFile);

// Script lines: the pointer to the middle of cell (column, row) of a view
// scrolled to (0, 0); a left click there; a key with Ctrl held.
std::string AtCell(int column, int row, int tileWidth, int tileHeight);
std::string CtrlKey(char key);

}  // namespace tiledit_test
