// IMGCONV's command line: the positional form of old, and options in the
// GNU style (--name VALUE or --name=VALUE, anywhere before "--").
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "imgconv/transparency.h"

enum class Mode { kConvert, kToPng, kTiles, kSet, kFrames, kHelp, kVersion };

struct Size2 {
  int width = 0;
  int height = 0;
};

// A rectangle of a sheet, in pixels.
struct Region {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Options {
  Mode mode = Mode::kConvert;
  std::optional<std::string> palette;  // --palette: a file name or "default"
  bool dither = true;
  Size2 tile;                          // --tiles WxH
  std::optional<Size2> map;            // --map CxR
  std::optional<Region> region;        // --region X,Y,W,H (with --tiles)
  bool unique = false;                 // --unique (with --tiles)
  std::optional<ColourKey> transparent;  // --transparent COLOUR
  std::string set_palette;             // --set PALETTE: the palette file of the set
  std::vector<std::string> names;      // the positional arguments
};

struct ParsedCommandLine {
  Options options;
  std::string error;  // a usage error, for status 2; empty when none
};

ParsedCommandLine ParseCommandLine(int argc, char** argv);

// The --help text, line by line.
const std::vector<std::string>& HelpLines();

inline constexpr int kMaxTileWidth = 26;   // the editor's limits
inline constexpr int kMaxTileHeight = 28;
inline constexpr int kMaxMapSide = 200;
inline constexpr Size2 kDefaultMapSize = {20, 15};
