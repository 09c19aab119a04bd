#include "level.h"

#include <vector>

#include "kit/image_block.h"
#include "platform/files.h"

namespace gem_maze {
namespace {

constexpr int16_t kMapMagic = 1234;
constexpr int kHeaderWords = 6;
constexpr uint32_t kCellBytes = kMaxSide * kMaxSide;

}  // namespace

uint8_t Level::At(int column, int row) const {
  if (column < 0 || row < 0 || column >= width || row >= height) return kWall;
  return cells[column][row];
}

int Level::Count(uint8_t tile) const {
  int count = 0;
  for (int column = 0; column < width; ++column) {
    for (int row = 0; row < height; ++row) count += cells[column][row] == tile;
  }
  return count;
}

bool LoadLevel(const std::string& path, Level& level) {
  pc::DosFile file;
  if (!file.Reset(path)) return false;
  uint8_t header[kHeaderWords * 2];
  if (file.BlockRead(header, sizeof header) != sizeof header) return false;
  const int16_t magic = vek2::ReadWord(header);
  const int16_t tiles = vek2::ReadWord(header + 2);
  const int16_t width = vek2::ReadWord(header + 4);
  const int16_t height = vek2::ReadWord(header + 6);
  const int16_t tile_width = vek2::ReadWord(header + 8);
  const int16_t tile_height = vek2::ReadWord(header + 10);
  if (magic != kMapMagic || tile_width != kTileSize || tile_height != kTileSize || tiles < 0 || width < 1 ||
      height < 1 || width > kMaxSide || height > kMaxSide) {
    return false;
  }
  const uint32_t tile_bytes = static_cast<uint32_t>(tiles) * (kTileSize * kTileSize + vek2::kImageHeaderSize);
  if (!file.Seek(sizeof header + tile_bytes)) return false;
  std::vector<uint8_t> cells(kCellBytes);
  if (file.BlockRead(cells.data(), kCellBytes) != kCellBytes) return false;
  level.width = width;
  level.height = height;
  for (int column = 0; column < kMaxSide; ++column) {
    for (int row = 0; row < kMaxSide; ++row) {
      uint8_t tile = cells[static_cast<size_t>(column * kMaxSide + row)];
      if (column < width && row < height && tile >= kTileKinds) return false;
      level.cells[column][row] = tile;
    }
  }
  return true;
}

}  // namespace gem_maze
