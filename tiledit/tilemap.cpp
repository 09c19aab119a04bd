// The tile map object and the .VKM map file.
#include "tiledit/tilemap.h"

#include <cstring>
#include <vector>

#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/files.h"
#include "platform/heap.h"

namespace {

// The five header words after the magic number, in the file's order.
struct MapHeader {
  int16_t TileCount;
  int16_t MapWidth;
  int16_t MapHeight;
  int16_t TileWidth;
  int16_t TileHeight;
};

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

bool HeaderFits(const MapHeader& header) {
  if (!InRange(header.TileCount, 1, kMaxTiles)) return false;
  if (!InRange(header.MapWidth, 1, kGridSize) || !InRange(header.MapHeight, 1, kGridSize))
    return false;
  return vek2::ImageBlockSize(header.TileWidth, header.TileHeight) != 0;
}

bool WriteWord(pc::FileReplacement& file, int16_t value) {
  uint8_t bytes[2];
  vek2::WriteWord(bytes, value);
  return file.BlockWrite(bytes, 2) == 2;
}

bool ReadWord(pc::DosFile& file, int16_t& value) {
  uint8_t bytes[2];
  if (file.BlockRead(bytes, 2) != 2) return false;
  value = vek2::ReadWord(bytes);
  return true;
}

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
  bool written = WriteWord(file, kMapMagic);
  for (int16_t word : {TileCount, MapWidth, MapHeight, TileWidth, TileHeight})
    written = written && WriteWord(file, word);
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

  int16_t magic = 0;
  MapHeader header{};
  if (!ReadWord(file, magic) || magic != kMapMagic) return MapLoad::Invalid;
  for (int16_t* word : {&header.TileCount, &header.MapWidth, &header.MapHeight,
                        &header.TileWidth, &header.TileHeight}) {
    if (!ReadWord(file, *word)) return MapLoad::Invalid;
  }
  if (!HeaderFits(header)) return MapLoad::Invalid;

  const uint32_t tileBytes = vek2::ImageBlockSize(header.TileWidth, header.TileHeight);
  const uint64_t announced =
      kMapHeaderSize + static_cast<uint64_t>(header.TileCount) * tileBytes + kCellBytes;
  const int32_t size = file.Size();
  if (size < 0 || static_cast<uint64_t>(size) < announced) return MapLoad::Invalid;

  // Everything is read and checked before the contents are touched.
  std::vector<uint8_t> tiles(static_cast<size_t>(header.TileCount) * tileBytes);
  for (int i = 0; i < header.TileCount; ++i) {
    uint8_t* record = tiles.data() + static_cast<size_t>(i) * tileBytes;
    if (file.BlockRead(record, tileBytes) != tileBytes) return MapLoad::Invalid;
    if (vek2::ImageWidth(record) != header.TileWidth ||
        vek2::ImageHeight(record) != header.TileHeight)
      return MapLoad::Invalid;
  }
  std::vector<uint8_t> cells(kCellBytes);
  if (file.BlockRead(cells.data(), kCellBytes) != kCellBytes) return MapLoad::Invalid;
  file.Close();
  for (uint8_t cell : cells) {
    if (cell >= header.TileCount) return MapLoad::Invalid;
  }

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
