/*
 * Turns the bytes of a .VKM map file into a MapFile and back. ReadMapFile reads the header first,
 * learns from it how many bytes to fetch, and hands them to ParseMapFile, which builds a map only
 * after header, length, tile sizes and cells have passed their checks. Writing goes through
 * WriteMap, which gives the pieces in file order to a sink: a byte vector in MapFileBytes, a
 * replacement file in SaveMapFile. The write side checks none of the sizes, so a caller must bring
 * a header that fits.
 */
#include "kit/map_file.h"

#include <algorithm>
#include <cstring>

#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/files.h"

namespace vek2 {
namespace {

// What the machine's files say of the last failure, after a colon, if anything.
std::string Because() {
  const std::string reason = pc::FileFailureReason();
  return reason.empty() ? "" : ": " + reason;
}

bool TileFits(const MapHeader& header, const uint8_t* tile) {
  return ImageWidth(tile) == header.TileWidth && ImageHeight(tile) == header.TileHeight;
}

// Covers the whole 200 x 200 grid, including cells outside the map's width and height. With 256
// tiles any byte passes.
bool CellsFit(const MapHeader& header, const uint8_t* cells) {
  return std::all_of(cells, cells + kMapCellBytes,
                     [&](uint8_t cell) { return cell < header.TileCount; });
}

// The header of bytes that start a map file and announce one the editor can
// work on, or why they don't.
bool ParseHeader(std::span<const uint8_t> bytes, MapHeader& header, std::string& problem) {
  // The length is tested first because ReadWord reads without a bound, and ReadMapFile passes
  // fewer than 12 bytes for a very short file.
  if (bytes.size() < size_t{kMapHeaderSize} || ReadWord(bytes.data()) != kMapMagic) {
    problem = "it is not a map file (it doesn't start with the map's mark)";
    return false;
  }
  header.TileCount = ReadWord(bytes.data() + 2);
  header.MapWidth = ReadWord(bytes.data() + 4);
  header.MapHeight = ReadWord(bytes.data() + 6);
  header.TileWidth = ReadWord(bytes.data() + 8);
  header.TileHeight = ReadWord(bytes.data() + 10);
  if (!MapHeaderFits(header)) {
    problem = "its header gives sizes the editor doesn't open: the file is damaged";
    return false;
  }
  return true;
}

constexpr char kCutShort[] = "the file ends before its last cell: it is cut short";

}  // namespace

bool MapHeaderFits(const MapHeader& header) {
  const auto in = [](int value, int low, int high) { return value >= low && value <= high; };
  return in(header.TileCount, 1, kMapMaxTiles) && in(header.MapWidth, 1, kMapGrid) &&
         in(header.MapHeight, 1, kMapGrid) &&
         ImageBlockSize(header.TileWidth, header.TileHeight) != 0;
}

// Ten tiles of 16 x 16 take 12 + 10 * 260 + 40000 = 42612 bytes. The header must have passed
// MapHeaderFits: a negative tile count would turn into a huge unsigned one.
uint64_t MapFileSize(const MapHeader& header) {
  return kMapHeaderSize +
         static_cast<uint64_t>(header.TileCount) *
             ImageBlockSize(header.TileWidth, header.TileHeight) +
         kMapCellBytes;
}

uint32_t MapFile::TileBytes() const { return ImageBlockSize(TileWidth, TileHeight); }

// The tiles lie end to end in equal blocks, so tile 3 of a 16 x 16 set starts at byte 780. The
// number isn't checked, and the pointer may dangle once AddTile has grown the vector.
const uint8_t* MapFile::Tile(int tile) const {
  return Tiles.data() + static_cast<size_t>(tile) * TileBytes();
}

const uint8_t* MapFile::TilePixels(int tile) const { return ImagePixels(Tile(tile)); }

// Copies row by row, with rowStride the distance between source rows: a stride of 320 cuts a
// 16-pixel tile out of a 320-wide picture. The tile size must be set beforehand, and pixels must
// not point into Tiles, which the resize may move. A full map returns false unchanged.
bool MapFile::AddTile(const uint8_t* pixels, size_t rowStride) {
  if (TileCount >= kMapMaxTiles) return false;
  const size_t at = Tiles.size();
  Tiles.resize(at + TileBytes());
  uint8_t* tile = Tiles.data() + at;
  SetImageSize(tile, TileWidth, TileHeight);
  const auto width = static_cast<size_t>(TileWidth);
  for (size_t y = 0; y < static_cast<size_t>(TileHeight); ++y)
    std::memcpy(ImagePixels(tile) + y * width, pixels + y * rowStride, width);
  ++TileCount;
  return true;
}

// Fills in the four sizes without checking them; tiles and their count come later, from AddTile or
// ParseMapFile.
MapFile NewMapFile(int16_t width, int16_t height, int16_t tileWidth, int16_t tileHeight) {
  MapFile map;
  map.MapWidth = width;
  map.MapHeight = height;
  map.TileWidth = tileWidth;
  map.TileHeight = tileHeight;
  return map;
}

std::string MapFileName(const std::string& fileName) {
  return WithDefaultExtension(fileName, ".VKM");
}

std::optional<MapFile> ParseMapFile(std::span<const uint8_t> bytes, std::string& problem) {
  MapHeader header;
  if (!ParseHeader(bytes, header, problem)) return std::nullopt;
  // Must come before the subspans below, which need their ranges to lie inside bytes.
  if (bytes.size() < MapFileSize(header)) {
    problem = kCutShort;
    return std::nullopt;
  }
  const size_t tileBytes = ImageBlockSize(header.TileWidth, header.TileHeight);
  const std::span<const uint8_t> tiles =
      bytes.subspan(kMapHeaderSize, static_cast<size_t>(header.TileCount) * tileBytes);
  for (size_t at = 0; at < tiles.size(); at += tileBytes) {
    if (!TileFits(header, tiles.data() + at)) {
      problem = "a tile's size words aren't the map's: the file is damaged";
      return std::nullopt;
    }
  }
  const std::span<const uint8_t> cells = bytes.subspan(kMapHeaderSize + tiles.size(), kMapCellBytes);
  if (!CellsFit(header, cells.data())) {
    problem = "a cell names a tile the map doesn't hold: the file is damaged";
    return std::nullopt;
  }
  // The tiles and cells are copied, so the map doesn't depend on the caller's bytes afterwards.
  MapFile map = NewMapFile(header.MapWidth, header.MapHeight, header.TileWidth, header.TileHeight);
  map.TileCount = header.TileCount;
  map.Tiles.assign(tiles.begin(), tiles.end());
  map.Cells.assign(cells.begin(), cells.end());
  return map;
}

// Any failure to open counts as Missing, with the cause in problem. The caller's map is assigned
// only at the very end, after all checks.
MapRead ReadMapFile(const std::string& path, MapFile& map, std::string& problem) {
  pc::DosFile file;
  if (!file.Reset(path)) {
    problem = path + " can't be opened" + Because();
    return MapRead::Missing;
  }
  const int32_t size = file.Size();
  if (file.Status() != 0 || size < 0) {
    problem = path + " could not be read" + Because();
    return MapRead::Invalid;
  }
  // The header says how much to read: a longer file's tail stays unread.
  const auto unread = [&] {
    problem = path + " could not be read" + Because();
    return MapRead::Invalid;
  };
  uint8_t head[kMapHeaderSize];
  // A 5-byte file is read as 5 bytes, so ParseHeader can say that it is no map file instead of a
  // read error being reported.
  const auto headBytes = static_cast<uint32_t>(std::min<int32_t>(size, kMapHeaderSize));
  if (file.BlockRead(head, headBytes) != headBytes || file.Status() != 0) return unread();
  MapHeader header;
  if (!ParseHeader(std::span(head, headBytes), header, problem)) return MapRead::Invalid;
  // Compared before the buffer is allocated, so a damaged header can't claim memory for data the
  // file doesn't hold.
  if (static_cast<uint64_t>(size) < MapFileSize(header)) {
    problem = kCutShort;
    return MapRead::Invalid;
  }
  std::vector<uint8_t> bytes(static_cast<size_t>(MapFileSize(header)));
  // The file position is already past the header, so those 12 bytes come from head and only the
  // rest is read.
  std::memcpy(bytes.data(), head, kMapHeaderSize);
  const auto rest = static_cast<uint32_t>(bytes.size() - kMapHeaderSize);
  if (file.BlockRead(bytes.data() + kMapHeaderSize, rest) != rest || file.Status() != 0) return unread();
  file.Close();
  std::optional<MapFile> parsed = ParseMapFile(bytes, problem);
  if (!parsed) return MapRead::Invalid;
  map = std::move(*parsed);
  return MapRead::Read;
}

// Stops at the first piece the sink refuses. The caller supplies TileCount tile pointers, each to
// a whole image block, and all 40000 cells.
bool WriteMap(const MapHeader& header, const uint8_t* const* tiles, const uint8_t* cells,
              const MapSink& sink) {
  uint8_t words[kMapHeaderSize];
  WriteWord(words, kMapMagic);
  WriteWord(words + 2, header.TileCount);
  WriteWord(words + 4, header.MapWidth);
  WriteWord(words + 6, header.MapHeight);
  WriteWord(words + 8, header.TileWidth);
  WriteWord(words + 10, header.TileHeight);
  // The header word by word, then each tile and the cells in one block each.
  for (int at = 0; at < kMapHeaderSize; at += 2)
    if (!sink(words + at, 2)) return false;
  const uint32_t tileBytes = ImageBlockSize(header.TileWidth, header.TileHeight);
  for (int i = 0; i < header.TileCount; ++i)
    if (!sink(tiles[i], tileBytes)) return false;
  return sink(cells, kMapCellBytes);
}

namespace {

std::vector<const uint8_t*> TileBlocks(const MapFile& map) {
  // A negative count is raised to 0, as the cast would otherwise make it an enormous size.
  std::vector<const uint8_t*> tiles(static_cast<size_t>(std::max<int>(map.TileCount, 0)));
  for (size_t i = 0; i < tiles.size(); ++i) tiles[i] = map.Tile(static_cast<int>(i));
  return tiles;
}

}  // namespace

std::vector<uint8_t> MapFileBytes(const MapFile& map) {
  std::vector<uint8_t> out;
  out.reserve(kMapHeaderSize + map.Tiles.size() + map.Cells.size());
  // The temporary pointer list lives until the call ends, which is as long as WriteMap needs it.
  // This sink never refuses, so the result carries no news.
  WriteMap(map.Header(), TileBlocks(map).data(), map.Cells.data(),
           [&out](const uint8_t* bytes, uint32_t count) {
             out.insert(out.end(), bytes, bytes + count);
             return true;
           });
  return out;
}

bool SaveMapFile(const std::string& path, const MapHeader& header, const uint8_t* const* tiles,
                 const uint8_t* cells) {
  pc::FileReplacement file;
  if (!file.Open(path)) return false;
  const bool written = WriteMap(header, tiles, cells, [&file](const uint8_t* bytes, uint32_t count) {
    return file.BlockWrite(bytes, count) == count;
  });
  // Commit is reached only when each piece was written in full; a short write ends WriteMap with
  // false.
  return written && file.Commit();
}

bool SaveMapFile(const std::string& path, const MapFile& map) {
  return SaveMapFile(path, map.Header(), TileBlocks(map).data(), map.Cells.data());
}

}  // namespace vek2
