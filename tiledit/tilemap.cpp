// The tile map object.
#include "tiledit/tilemap.h"

#include <cstring>
#include <vector>

#include "kit/image_block.h"
#include "kit/map_file.h"
#include "platform/heap.h"

// Keeps a map as a grid of one-byte tile numbers, with the tile images in heap blocks, and draws
// the stretch the viewport covers. Init sets the viewport and Setup the sizes and cells; AddTile
// then appends the tiles that cells refer to by index. Tile blocks are sized from TileWidth and
// TileHeight, so those must stay fixed while tiles are held. Load replaces sizes, tiles and cells
// together but keeps the viewport.
void TileMap::Init(int16_t viewLeft, int16_t viewTop, int16_t viewWidth, int16_t viewHeight) {
  ViewLeft = viewLeft;
  ViewTop = viewTop;
  ViewWidth = viewWidth;
  ViewHeight = viewHeight;
}

void TileMap::Setup(int16_t width, int16_t height, int16_t tileWidth, int16_t tileHeight) {
  MapWidth = width;
  MapHeight = height;
  TileWidth = tileWidth;
  TileHeight = tileHeight;
  TileCount = 0;
  std::memset(Cells, 0, sizeof Cells);
}

uint32_t TileMap::TileBytes() const {
  return vek2::ImageBlockSize(TileWidth, TileHeight);
}

bool TileMap::AddTile(const uint8_t* pixels) {
  if (TileCount >= kMaxTiles) return false;
  auto tile = static_cast<VekImage>(pc::GetMem(TileBytes()));
  if (tile == nullptr) return false;
  vek2::SetImageSize(tile, TileWidth, TileHeight);
  // The source has no size words, which SetImageSize has just written, so it must supply
  // TileBytes() less the header.
  std::memcpy(vek2::ImagePixels(tile), pixels, TileBytes() - vek2::kImageHeaderSize);
  Tiles[TileCount] = tile;
  ++TileCount;
  return true;
}

void TileMap::RemoveLastTile() {
  if (TileCount < 1) return;
  --TileCount;
  VekDeAllocImage(Tiles[TileCount]);
}

void TileMap::Draw(int16_t pixelX, int16_t pixelY) {
  if (TileWidth < 1 || TileHeight < 1) return;  // an empty map has nothing to draw
  // With 16-pixel tiles, pixelX 37 gives first column 2 and offX 5, so column 2 starts 5 pixels
  // left of the viewport.
  int firstCol = pixelX / TileWidth;
  int firstRow = pixelY / TileHeight;
  if (firstCol < 0) firstCol = 0;
  if (firstRow < 0) firstRow = 0;
  // The extra column makes up for a partly scrolled first one: a 100-pixel view of 16-pixel tiles
  // scrolled by 15 needs 8 columns, as 7 cover only 97 pixels.
  int lastCol = firstCol + ViewWidth / TileWidth + 1;
  int lastRow = firstRow + ViewHeight / TileHeight + 1;
  if (lastCol >= MapWidth) lastCol = MapWidth - 1;
  if (lastRow >= MapHeight) lastRow = MapHeight - 1;
  // A negative scroll moves the whole map right instead of wrapping a tile.
  const int offX = pixelX >= 0 ? pixelX % TileWidth : pixelX;
  const int offY = pixelY >= 0 ? pixelY % TileHeight : pixelY;
  for (int row = firstRow; row <= lastRow; ++row) {
    for (int column = firstCol; column <= lastCol; ++column) {
      const int x = ViewLeft + (column - firstCol) * TileWidth - offX;
      const int y = ViewTop + (row - firstRow) * TileHeight - offY;
      VekPutImage(Tiles[Cells[column][row]], static_cast<int16_t>(x), static_cast<int16_t>(y),
                  false);
    }
  }
}

bool TileMap::Save(const std::string& fileName) {
  return vek2::SaveMapFile(MapFileName(fileName),
                           {TileCount, MapWidth, MapHeight, TileWidth, TileHeight}, Tiles,
                           &Cells[0][0]);
}

MapLoad TileMap::Load(const std::string& fileName) {
  vek2::MapFile contents;
  std::string problem;
  switch (vek2::ReadMapFile(MapFileName(fileName), contents, problem)) {
    case vek2::MapRead::Read: break;
    case vek2::MapRead::Missing: return MapLoad::Missing;
    case vek2::MapRead::Invalid: return MapLoad::Invalid;
  }

  const uint32_t tileBytes = contents.TileBytes();
  VekImage loaded[kMaxTiles] = {};
  // The new tiles are allocated before the old ones are freed, so the heap must briefly hold both
  // sets; running out frees the new blocks and leaves the map untouched.
  for (int i = 0; i < contents.TileCount; ++i) {
    loaded[i] = static_cast<VekImage>(pc::GetMem(tileBytes));
    if (loaded[i] == nullptr) {
      for (int j = 0; j < i; ++j) pc::FreeMem(loaded[j], tileBytes);
      return MapLoad::NoMemory;
    }
    std::memcpy(loaded[i], contents.Tile(i), tileBytes);
  }

  // The map owns its tiles, so the ones it held before go back to the heap.
  for (int i = 0; i < TileCount; ++i) VekDeAllocImage(Tiles[i]);
  TileCount = contents.TileCount;
  MapWidth = contents.MapWidth;
  MapHeight = contents.MapHeight;
  TileWidth = contents.TileWidth;
  TileHeight = contents.TileHeight;
  // Copying all the slots turns those past the new TileCount null, so no freed pointer stays
  // behind.
  for (int i = 0; i < kMaxTiles; ++i) Tiles[i] = loaded[i];
  std::memcpy(Cells, contents.Cells.data(), sizeof Cells);
  return MapLoad::Loaded;
}
