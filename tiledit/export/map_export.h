// Maps out of the editor, for other tools: the whole map as a picture, the
// cells as CSV, and the map in the TMX (XML) and TMJ (JSON) formats of the
// common tile map editors with its tiles as a tileset picture beside it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "kit/map_file.h"
#include "tiledit/export/output_file.h"

namespace tiledit {

enum class ExportFormat { Png, Csv, Tmx, Tmj };

// The format an output name asks for by its extension, in any case.
std::optional<ExportFormat> FormatOfName(const std::string& name);

// Every cell drawn: MapWidth x TileWidth by MapHeight x TileHeight pixels.
bool WriteMapPicture(const vek2::MapFile& map, const uint8_t* palette, const std::string& name);
// All tiles side by side in full rows, tile 0 first. A tileset picture
// holds exactly the map's tiles: the common editors count the tiles of a
// picture from its size, and would offer places of a last row left short
// as tiles of their own.
// Drawn into a file still to be finished (one of a pair).
bool DrawTilesetPicture(const vek2::MapFile& map, const uint8_t* palette, OutputFile& file);
constexpr int kTilesetColumns = 16;  // the most tiles to a row
// The tiles to a row: the largest divisor of the count up to
// kTilesetColumns (20 tiles: 10 a row; 17 tiles: one column).
int TilesetColumns(int tileCount);

// The texts of the formats. tileset names the tileset picture as the map
// file refers to it; title is the map's name.
std::string MapCsv(const vek2::MapFile& map);
std::string MapTmx(const vek2::MapFile& map, const std::string& title, const std::string& tileset);
std::string MapTmj(const vek2::MapFile& map, const std::string& title, const std::string& tileset);

// The tileset picture's name for an output map name: "maps/level.tmx" gives
// "maps/level-tiles.png".
std::string TilesetNameFor(const std::string& outputName);

// Why name can't be written into a TMX or TMJ file as its map's and its
// tileset's name, or empty: TMJ escapes every character, TMX all but the
// control characters other than tab, line feed and carriage return, which
// XML can't hold at all; neither takes bytes that aren't UTF-8.
std::string NameProblem(const std::string& name, ExportFormat format);

// Writes the map in the format of name; a TMX or TMJ file and its tileset
// picture are put in place together or not at all. False when a file could
// not be written: failed names it.
bool ExportMap(const vek2::MapFile& map, const uint8_t* palette, const std::string& name,
               ExportFormat format, std::string& failed);

}  // namespace tiledit
