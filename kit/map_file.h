// The .VKM map file, read and written for every program that handles maps:
// magic 1234, then five 16-bit little-endian words (tile count, map width and
// height in cells, tile width and height), then the tiles as kit image blocks
// of that one size, then 200 x 200 cell bytes, column by column. Longer files
// are taken, their tail unread.
//
// The library vek2_map_file holds it, on the machine's files and the kit's
// header-only formats, so that IMGCONV takes and writes exactly the maps the
// editor and the kit do without linking the kit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vek2 {

inline constexpr int16_t kMapMagic = 1234;
inline constexpr int kMapMaxTiles = 256;
inline constexpr int kMapGrid = 200;  // cells a column and columns a map
inline constexpr int kMapCellBytes = kMapGrid * kMapGrid;
inline constexpr int kMapHeaderSize = 12;  // magic and five words

// The five header words after the magic number, in the file's order.
struct MapHeader {
  int16_t TileCount = 0;
  int16_t MapWidth = 0;
  int16_t MapHeight = 0;
  int16_t TileWidth = 0;
  int16_t TileHeight = 0;
};

// A header within the map's limits: 1..256 tiles, 1..200 cells a side, tiles
// of a size a kit image has.
bool MapHeaderFits(const MapHeader& header);
// The bytes a fitting header announces: header, tiles and cells.
uint64_t MapFileSize(const MapHeader& header);

// A whole map file in the host's memory: its header words, tiles and cells.
struct MapFile : MapHeader {
  std::vector<uint8_t> Tiles;  // TileCount image blocks of TileBytes(), size words included
  std::vector<uint8_t> Cells = std::vector<uint8_t>(kMapCellBytes);  // [column x 200 + row]

  const MapHeader& Header() const { return *this; }
  uint32_t TileBytes() const;  // one tile's image block, 0 for sizes no tile has
  const uint8_t* Tile(int tile) const;        // the image block
  const uint8_t* TilePixels(int tile) const;  // past the size words
  uint8_t Cell(int column, int row) const { return Cells[CellIndex(column, row)]; }
  uint8_t& Cell(int column, int row) { return Cells[CellIndex(column, row)]; }
  // Adds a tile of TileWidth x TileHeight pixels whose rows lie rowStride
  // bytes apart. False when the map already holds 256.
  bool AddTile(const uint8_t* pixels, size_t rowStride);

  static size_t CellIndex(int column, int row) {
    return static_cast<size_t>(column) * kMapGrid + static_cast<size_t>(row);
  }
};

// A map of width x height cells of tiles of that size: every cell 0, no tiles.
MapFile NewMapFile(int16_t width, int16_t height, int16_t tileWidth, int16_t tileHeight);

// The name a map is read from and saved to: ".VKM" appended to a name without
// any dot, cut to 255 characters.
std::string MapFileName(const std::string& fileName);

// The map a file's bytes hold, or why they don't hold one (problem, a clause
// such as "the file ends before its last cell: it is cut short"). Every map
// the editor can work on is taken; no other.
std::optional<MapFile> ParseMapFile(std::span<const uint8_t> bytes, std::string& problem);

enum class MapRead { Read, Missing, Invalid };

// Reads and checks the map file at path (no extension added) through the
// machine's files. Missing when it can't be opened, Invalid when it isn't a
// map; problem says why in both cases. The map is changed only when Read.
MapRead ReadMapFile(const std::string& path, MapFile& map, std::string& problem);

// Where a map's bytes go, piece by piece in the file's order; false when a
// piece was not taken whole.
using MapSink = std::function<bool(const uint8_t* bytes, uint32_t count)>;

// Gives the header words one at a time, each tile as one block and the cells
// as one block to sink, stopping at the first piece it refuses. tiles points
// to header.TileCount image blocks, cells to the 40000 cell bytes.
bool WriteMap(const MapHeader& header, const uint8_t* const* tiles, const uint8_t* cells,
              const MapSink& sink);

// The file's bytes of a map.
std::vector<uint8_t> MapFileBytes(const MapFile& map);

// Writes a map whole beside path and puts it in path's place (the machine's
// FileReplacement), so a failed save leaves the previous file as it was.
// False when it failed; pc::FileFailureReason says why.
bool SaveMapFile(const std::string& path, const MapHeader& header, const uint8_t* const* tiles,
                 const uint8_t* cells);
bool SaveMapFile(const std::string& path, const MapFile& map);

}  // namespace vek2
