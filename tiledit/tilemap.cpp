// The tile map object and the .VKM map file.
#include "tiledit/tilemap.h"

#include <cstring>
#include <vector>

#include "kit/file_name.h"
#include "kit/image_block.h"
#include "kit/map_block.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace {

}  // namespace

std::string MapFileName(const std::string& fileName) {
  return vek2::WithDefaultExtension(fileName, ".VKM");
}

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
  int firstCol = pixelX / TileWidth;
  int firstRow = pixelY / TileHeight;
  if (firstCol < 0) firstCol = 0;
  if (firstRow < 0) firstRow = 0;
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
  pc::FileReplacement file;
  if (!file.Open(MapFileName(fileName))) return false;
  uint8_t header[kMapHeaderSize];
  vek2::WriteMapHeader(header, {TileCount, MapWidth, MapHeight, TileWidth, TileHeight});
  bool written = true;
  for (int at = 0; at < kMapHeaderSize && written; at += 2)  // word by word, as it always was
    written = file.BlockWrite(header + at, 2) == 2;
  const uint32_t tileBytes = TileBytes();
  for (int i = 0; i < TileCount && written; ++i)
    written = file.BlockWrite(Tiles[i], tileBytes) == tileBytes;
  written = written && file.BlockWrite(Cells, kCellBytes) == kCellBytes;
  return written && file.Commit();
}

uint32_t MapContents::TileBytes() const {
  return vek2::ImageBlockSize(TileWidth, TileHeight);
}

const uint8_t* MapContents::TilePixels(int tile) const {
  return vek2::ImagePixels(Tiles.data() + static_cast<size_t>(tile) * TileBytes());
}

uint8_t MapContents::Cell(int column, int row) const {
  return Cells[static_cast<size_t>(column * kGridSize + row)];
}

MapLoad ReadMapFile(const std::string& fileName, MapContents& contents) {
  const std::string name = MapFileName(fileName);
  pc::DosFile file;
  if (!file.Reset(name)) return MapLoad::Missing;

  uint8_t headerBytes[kMapHeaderSize];
  vek2::MapHeader header;
  if (file.BlockRead(headerBytes, kMapHeaderSize) != kMapHeaderSize ||
      !vek2::ReadMapHeader(headerBytes, header) || !vek2::MapHeaderFits(header))
    return MapLoad::Invalid;

  const uint32_t tileBytes = vek2::ImageBlockSize(header.TileWidth, header.TileHeight);
  const int32_t size = file.Size();
  if (size < 0 || static_cast<uint64_t>(size) < vek2::MapFileBytes(header)) return MapLoad::Invalid;

  // Everything is read and checked before the contents are touched.
  std::vector<uint8_t> tiles(static_cast<size_t>(header.TileCount) * tileBytes);
  for (int i = 0; i < header.TileCount; ++i) {
    uint8_t* record = tiles.data() + static_cast<size_t>(i) * tileBytes;
    if (file.BlockRead(record, tileBytes) != tileBytes) return MapLoad::Invalid;
    if (!vek2::MapTileFits(header, record)) return MapLoad::Invalid;
  }
  std::vector<uint8_t> cells(kCellBytes);
  if (file.BlockRead(cells.data(), kCellBytes) != kCellBytes) return MapLoad::Invalid;
  file.Close();
  if (!vek2::MapCellsFit(header, cells.data())) return MapLoad::Invalid;

  contents.TileCount = header.TileCount;
  contents.MapWidth = header.MapWidth;
  contents.MapHeight = header.MapHeight;
  contents.TileWidth = header.TileWidth;
  contents.TileHeight = header.TileHeight;
  contents.Tiles = std::move(tiles);
  contents.Cells = std::move(cells);
  return MapLoad::Loaded;
}

MapLoad TileMap::Load(const std::string& fileName) {
  MapContents contents;
  const MapLoad read = ReadMapFile(fileName, contents);
  if (read != MapLoad::Loaded) return read;

  const uint32_t tileBytes = contents.TileBytes();
  VekImage loaded[kMaxTiles] = {};
  for (int i = 0; i < contents.TileCount; ++i) {
    loaded[i] = static_cast<VekImage>(pc::GetMem(tileBytes));
    if (loaded[i] == nullptr) {
      for (int j = 0; j < i; ++j) pc::FreeMem(loaded[j], tileBytes);
      return MapLoad::NoMemory;
    }
    std::memcpy(loaded[i], contents.TilePixels(i) - vek2::kImageHeaderSize, tileBytes);
  }

  // The map owns its tiles, so the ones it held before go back to the heap.
  for (int i = 0; i < TileCount; ++i) VekDeAllocImage(Tiles[i]);
  TileCount = contents.TileCount;
  MapWidth = contents.MapWidth;
  MapHeight = contents.MapHeight;
  TileWidth = contents.TileWidth;
  TileHeight = contents.TileHeight;
  for (int i = 0; i < kMaxTiles; ++i) Tiles[i] = loaded[i];
  std::memcpy(Cells, contents.Cells.data(), sizeof Cells);
  return MapLoad::Loaded;
}
