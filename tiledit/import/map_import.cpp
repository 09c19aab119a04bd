/*
 * Turns a parsed Tiled map into a kit map, its palette and the notes for the console.
 * ImportTiledMap checks the map, its layer and its tileset first, then each cell's id, and only
 * then reads the picture. GridOf works out where the tiles lie in it, KitColours puts it into
 * palette indices, and the tiles are cut from that result. Later steps lean on the earlier checks
 * for their index ranges and narrowing casts, so the order matters. On false, problem holds the
 * reason and out may be partly filled.
 */
#include "tiledit/import/map_import.h"

#include <algorithm>
#include <cstdint>

#include "imgconv/read_picture.h"
#include "kit/palette_block.h"
#include "tiledit/startup.h"

namespace {

constexpr bool kDither = true;       // as IMGCONV reduces colours by default

std::string Times(int a, int b) { return std::to_string(a) + " x " + std::to_string(b); }
// Column first, counted from 0: index 205 in a map 200 wide is (5, 1).
std::string CellText(size_t index, int width) {
  return "(" + std::to_string(index % static_cast<size_t>(width)) + ", " +
         std::to_string(index / static_cast<size_t>(width)) + ")";
}

// The limits here are what later lets sizes be multiplied, used as divisors and cast to 16 bits.
// The one tileset it insists on is what makes Tilesets.front() valid.
bool CheckMap(const TiledMap& tiled, std::string& problem) {
  if (tiled.Orientation != "orthogonal") {
    problem = "it is " + (tiled.Orientation.empty() ? std::string("of no orientation") : tiled.Orientation) +
              ", and TILEDIT's maps are orthogonal";
  } else if (tiled.Infinite) {
    problem = "it is an infinite map: make it finite in Tiled (Map > Map Properties, Infinite)";
  } else if (tiled.Width < 1 || tiled.Height < 1 || tiled.Width > vek2::kMapGrid ||
             tiled.Height > vek2::kMapGrid) {
    problem = "it is " + Times(tiled.Width, tiled.Height) + " cells, and TILEDIT's maps are 1 to 200 a side";
  } else if (tiled.TileWidth < 1 || tiled.TileHeight < 1 || tiled.TileWidth > kMostTileWidth ||
             tiled.TileHeight > kMostTileHeight) {
    problem = "its tiles are " + Times(tiled.TileWidth, tiled.TileHeight) +
              " pixels, and TILEDIT's are at most 26 x 28";
  } else if (tiled.Tilesets.size() != 1) {
    problem = "it has " + std::to_string(tiled.Tilesets.size()) +
              " tilesets, and TILEDIT takes a map of one";
  } else {
    return true;
  }
  return false;
}

// Other layers each leave a note, whether they come before or after the one chosen. The pointer is
// into tiled.Layers; null means there was no tile layer.
const TiledLayer* FirstTileLayer(const TiledMap& tiled, std::vector<std::string>& notes) {
  const TiledLayer* first = nullptr;
  for (const TiledLayer& layer : tiled.Layers) {
    if (first == nullptr && layer.TileLayer) {
      first = &layer;
    } else {
      notes.push_back("Layer \"" + layer.Name + "\" left out: only the first tile layer is imported.");
    }
  }
  return first;
}

// Where tile id i of the tileset lies in its picture, worked out in 64 bits:
// the file's counts, margin and spacing may be as large as an int goes.
struct TileGrid {
  // With margin 1, spacing 2, tiles of 16 x 16 and 8 columns, tile 10 is in column 2 of row 1: X
  // is 1 + 2 * 18 = 37 and Y is 1 + 1 * 18 = 19. Columns must be at least 1 before X or Y is
  // called.
  int Columns = 0, Count = 0;
  int64_t X(const TiledTileset& t, int i) const {
    return t.Margin + int64_t{i % Columns} * (int64_t{t.TileWidth} + t.Spacing);
  }
  int64_t Y(const TiledTileset& t, int i) const {
    return t.Margin + int64_t{i / Columns} * (int64_t{t.TileHeight} + t.Spacing);
  }
};

// The last tile needs no spacing after it, so one spacing is added to the size before dividing.
// For 70 pixels, margin 1, spacing 2 and tiles of 16: (70 - 2 + 2) / 18 = 3. A margin wider than
// the picture gives 0 rather than a negative count. The tile must be at least 1 and the spacing at
// least 0.
int Fitting(int size, int margin, int spacing, int tile) {
  const int64_t fitting = (int64_t{size} - 2 * int64_t{margin} + spacing) / (int64_t{tile} + spacing);
  return static_cast<int>(std::max(int64_t{0}, fitting));
}

bool GridOf(const TiledTileset& tileset, const Picture& picture, TileGrid& grid, std::string& problem) {
  const int columns = Fitting(picture.width, tileset.Margin, tileset.Spacing, tileset.TileWidth);
  const int rows = Fitting(picture.height, tileset.Margin, tileset.Spacing, tileset.TileHeight);
  // The tileset's own figures go before those measured from the picture. Columns of 0 or less, or
  // a negative count, mean that it gave none.
  grid.Columns = tileset.Columns > 0 ? tileset.Columns : columns;
  grid.Count = tileset.TileCount >= 0 ? tileset.TileCount : columns * rows;
  if (grid.Columns < 1 || grid.Count < 1) {
    problem = "its tileset picture " + tileset.Image + " holds no whole tile";
    return false;
  }
  // The last tile lies in the last row, the end of the first row in the
  // last column used.
  const int last = grid.Count - 1, rowEnd = std::min(grid.Columns, grid.Count) - 1;
  if (grid.X(tileset, rowEnd) + tileset.TileWidth > picture.width ||
      grid.Y(tileset, last) + tileset.TileHeight > picture.height) {
    problem = "its tileset says " + std::to_string(grid.Count) + " tiles, " +
              std::to_string(grid.Columns) + " a row, and its picture " + tileset.Image + " (" +
              Times(picture.width, picture.height) + " pixels) doesn't hold them";
    return false;
  }
  return true;
}

// The picture in the kit's colours.
bool KitColours(const Picture& picture, const KitPalette* palette, KitPicture& kit,
                std::vector<std::string>& notes, std::string& problem) {
  // No palette given: the colours are made from the picture itself, and kit brings its own
  // palette.
  if (palette == nullptr) {
    if (!OwnColours(picture, kDither, kit)) {
      problem = "the colours of its tileset picture could not be reduced to 256";
      return false;
    }
  } else {
    // Indices can be kept only if each of the picture's colours is opaque and equals the palette
    // entry at the same place; colour 5 is compared with the values at 15, 16 and 17. One
    // difference sends the whole picture through MapOntoPalette.
    bool same = picture.indexed;
    for (size_t i = 0; same && i < picture.colours.size(); ++i) {
      const Colour& c = picture.colours[i];
      same = c.a >= kOpaqueAlpha && c.r == vek2::EightBit((*palette)[i * 3]) &&
             c.g == vek2::EightBit((*palette)[i * 3 + 1]) && c.b == vek2::EightBit((*palette)[i * 3 + 2]);
    }
    if (same) {
      kit = KeepIndexed(Picture(picture));
      // The whole palette is taken, so entries beyond the picture's own colours are kept too.
      kit.palette = *palette;
      kit.note = "The tileset's colours are the palette's: its indices kept";
    } else {
      kit = MapOntoPalette(picture, *palette);
      // Cut to four characters: 3.141593 shows as 3.14 and 12.345678 as 12.3.
      kit.note += "; mean error " + std::to_string(MeanError(picture, kit)).substr(0, 4) + " of 255";
    }
  }
  if (!kit.note.empty()) notes.push_back(kit.note + ".");
  return true;
}

}  // namespace

bool ImportTiledMap(const TiledMap& tiled, const KitPalette* palette, ImportedMap& out,
                    std::string& problem) {
  if (!CheckMap(tiled, problem)) return false;
  const TiledLayer* layer = FirstTileLayer(tiled, out.Notes);
  if (layer == nullptr) {
    problem = "it has no tile layer";
    return false;
  }
  const size_t cells = static_cast<size_t>(tiled.Width) * static_cast<size_t>(tiled.Height);
  // The count of ids is checked as well as the stated size, since the loops below index Gids by
  // cell.
  if (layer->Width != tiled.Width || layer->Height != tiled.Height || layer->Gids.size() != cells) {
    problem = "its tile layer \"" + layer->Name + "\" doesn't hold " + Times(tiled.Width, tiled.Height) + " cells";
    return false;
  }
  const TiledTileset& tileset = tiled.Tilesets.front();
  if (tileset.Image.empty()) {
    problem = "its tileset \"" + tileset.Name + "\" is a collection of pictures, not one picture";
    return false;
  }
  // A name handed on as a C string would end at the NUL and could mean another file.
  if (tileset.Image.find('\0') != std::string::npos) {
    problem = "the name of its tileset picture holds a NUL character";
    return false;
  }
  // Being equal to the map's tile size, the tileset's has now passed CheckMap's limits too, so
  // GridOf can't divide by zero.
  if (tileset.TileWidth != tiled.TileWidth || tileset.TileHeight != tiled.TileHeight) {
    problem = "its tileset's tiles are " + Times(tileset.TileWidth, tileset.TileHeight) +
              " pixels and the map's " + Times(tiled.TileWidth, tiled.TileHeight) +
              ": TILEDIT's tiles are all of one size";
    return false;
  }
  if (tileset.Margin < 0 || tileset.Spacing < 0) {
    problem = "its tileset has a margin or spacing below 0";
    return false;
  }

  // Every id before the picture is read: flips, and ids no tile has.
  std::vector<int> ids(cells);  // the tileset's tile of each cell, -1: empty
  int largest = -1;
  for (size_t i = 0; i < cells; ++i) {
    const uint32_t gid = layer->Gids[i];
    // Tested before the range check: flip marks are stored in the id itself, and would otherwise
    // be reported as an id out of range.
    if ((gid & kFlipBits) != 0) {
      problem = "cell " + CellText(i, tiled.Width) +
                " holds a flipped or turned tile, and TILEDIT's tiles are never flipped";
      return false;
    }
    if (gid == 0) {
      ids[i] = -1;
      continue;
    }
    // The lower bound comes first, so the subtraction after it can't wrap below zero. Without a
    // stated tile count there is no upper bound yet; that waits for the picture.
    if (gid < static_cast<uint32_t>(tileset.FirstGid) ||
        (tileset.TileCount >= 0 && gid - static_cast<uint32_t>(tileset.FirstGid) >= static_cast<uint32_t>(tileset.TileCount))) {
      problem = "cell " + CellText(i, tiled.Width) + " holds the id " + std::to_string(gid) +
                ", which is no tile of its tileset";
      return false;
    }
    // With a first id of 1, the id 5 is tile 4 of the tileset.
    ids[i] = static_cast<int>(gid - static_cast<uint32_t>(tileset.FirstGid));
    largest = std::max(largest, ids[i]);
  }

  // A sheet of as many pixels as --tiles takes, as tall as the export's one
  // column of 251 tiles of 28 pixels.
  PictureLimits limits;
  limits.max_side = vek2::kMapMaxTiles * kMostTileHeight;
  limits.max_pixels = int64_t{kMaxSheetSide} * kMaxSheetSide;
  PictureFile file = ReadPictureFile(tileset.Image, limits);
  if (!file.read.picture) {
    problem = "its tileset picture " + tileset.Image + " can't be read: " + file.read.problem;
    return false;
  }
  const Picture& picture = *file.read.picture;
  TileGrid grid;
  if (!GridOf(tileset, picture, grid, problem)) return false;
  // Catches what the loop above had to let pass when the tileset states no count. From here on,
  // each id in ids that isn't -1 is a valid index into used and number.
  if (largest >= grid.Count) {
    problem = "a cell holds tile " + std::to_string(largest) + " of a tileset of " +
              std::to_string(grid.Count);
    return false;
  }

  // The tiles: all of a tileset of up to 256, else the ones used, in order.
  std::vector<int> taken;  // tileset tile of each map tile
  if (grid.Count <= vek2::kMapMaxTiles) {
    for (int t = 0; t < grid.Count; ++t) taken.push_back(t);
  } else {
    // Going through the marks in rising order keeps the tileset's order and takes each tile once:
    // used tiles 3, 7 and 300 become 0, 1 and 2.
    std::vector<bool> used(static_cast<size_t>(grid.Count));
    for (int id : ids) {
      if (id >= 0) used[static_cast<size_t>(id)] = true;
    }
    for (int t = 0; t < grid.Count; ++t) {
      if (used[static_cast<size_t>(t)]) taken.push_back(t);
    }
    if (taken.size() > static_cast<size_t>(vek2::kMapMaxTiles)) {
      problem = "it uses " + std::to_string(taken.size()) +
                " different tiles, and TILEDIT's maps hold at most 256";
      return false;
    }
    // All cells are empty. They become tile 0, so the map still needs one tile.
    if (taken.empty()) taken.push_back(0);
    out.Notes.push_back("Its tileset has " + std::to_string(grid.Count) + " tiles: the " +
                        std::to_string(taken.size()) + " the map uses are taken, in their order.");
  }
  // The way back from tileset tile to map tile. Entries of tiles not taken stay 0 and aren't
  // looked up, as each id a cell holds was taken.
  std::vector<int> number(static_cast<size_t>(grid.Count), 0);
  for (size_t n = 0; n < taken.size(); ++n) number[static_cast<size_t>(taken[n])] = static_cast<int>(n);

  KitPicture kit;
  if (!KitColours(picture, palette, kit, out.Notes, problem)) return false;
  out.Palette = kit.palette;
  // CheckMap has bounded all four numbers, so the casts lose nothing.
  out.Map = vek2::NewMapFile(static_cast<int16_t>(tiled.Width), static_cast<int16_t>(tiled.Height),
                             static_cast<int16_t>(tiled.TileWidth), static_cast<int16_t>(tiled.TileHeight));
  for (int t : taken) {
    // Offset of the tile's top left pixel. At X 37 and Y 19 in a picture 128 wide it is 19 * 128 +
    // 37 = 2469. GridOf has made sure that the tiles end inside the picture.
    const size_t at = static_cast<size_t>(grid.Y(tileset, t)) * static_cast<size_t>(kit.width) +
                      static_cast<size_t>(grid.X(tileset, t));
    out.Map.AddTile(kit.pixels.data() + at, static_cast<size_t>(kit.width));
  }
  size_t empty = 0;
  // Tiled lists cells row by row, so index 205 of a map 200 wide is column 5, row 1.
  for (size_t i = 0; i < cells; ++i) {
    const int column = static_cast<int>(i % static_cast<size_t>(tiled.Width));
    const int row = static_cast<int>(i / static_cast<size_t>(tiled.Width));
    empty += ids[i] < 0;
    // At most 256 tiles were taken, so the largest number, 255, fits the byte.
    out.Map.Cell(column, row) = static_cast<uint8_t>(ids[i] < 0 ? 0 : number[static_cast<size_t>(ids[i])]);
  }
  if (empty > 0)
    out.Notes.push_back(std::to_string(empty) + " empty cells became tile 0.");
  return true;
}
