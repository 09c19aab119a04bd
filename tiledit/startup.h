// The main program of TILEDIT: command line, palette and map checks, the
// new-map prompts, graphics mode and the editor.
#pragma once

#include <string>

int TileditMain(int argc, char** argv);

// The largest tiles the editor takes: the magnified tile meets the preview
// and the colour swatches.
constexpr int kMostTileWidth = 26;
constexpr int kMostTileHeight = 28;

// Reads a whole decimal number, spaces around it allowed. False otherwise.
bool ParseWholeNumber(const std::string& line, int& value);
