/*
 * Turns a PNG into the pieces of an animation. Chunks splits the input into views, one pass over
 * them gathers the shared header chunks and a FrameControl for each fcTL, and a second pass checks
 * each frame's rectangle, builds a small PNG in memory and gives it to DecodePng. A file without
 * animation goes to DecodePng as it is and becomes a single piece. Failures are told by the
 * problem text: when a later frame fails, the pieces read before it are still in the result. The
 * two small queries use the same chunk walk and decode no pixels.
 */
#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "imgconv/codecs/animation.h"
#include "imgconv/codecs/png.h"

// An animated PNG keeps its first frame where any PNG reader finds it and
// the others in chunks of its own (acTL, fcTL, fdAT). Each frame's data is
// handed to libpng as a PNG of its own: the file's header chunks with the
// frame's size, and the frame's data as its IDAT.
namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kIhdrSize = 13;
constexpr size_t kFctlSize = 26;
constexpr int64_t kMaxFramePixels = int64_t{64} << 20;  // all frames together

// PNG numbers are big-endian. Each byte is widened before its shift, so a first byte of 0x80 or
// more doesn't land in the sign bit of an int. The caller makes sure that four bytes are there.
uint32_t Be32(const uint8_t* b) {
  return uint32_t{b[0]} << 24 | uint32_t{b[1]} << 16 | uint32_t{b[2]} << 8 | b[3];
}
uint32_t Be16(const uint8_t* b) { return uint32_t{b[0]} << 8 | b[1]; }

void PutBe32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

// The spans point into the caller's bytes and are valid only as long as those are; the type alone
// is a copy.
struct Chunk {
  std::string type;
  std::span<const uint8_t> data;
  std::span<const uint8_t> whole;  // length, type, data and CRC
};

// The file's chunks in order; false when one runs past the end.
bool Chunks(std::span<const uint8_t> bytes, std::vector<Chunk>& out) {
  size_t at = sizeof kSignature;
  // Length, type and CRC take 4 bytes each, so even an empty chunk needs 12. This also keeps the
  // subtraction below from wrapping: with 40 bytes left, a length of 28 passes and 29 is refused.
  while (at + 12 <= bytes.size()) {
    const uint32_t length = Be32(bytes.data() + at);
    if (length > bytes.size() - at - 12) return false;
    Chunk c;
    c.type.assign(reinterpret_cast<const char*>(bytes.data() + at + 4), 4);
    c.data = bytes.subspan(at + 8, length);
    c.whole = bytes.subspan(at, size_t{length} + 12);
    out.push_back(c);
    at += size_t{length} + 12;
    // Bytes after IEND are ignored.
    if (c.type == "IEND") return true;
  }
  // A tail of 1 to 11 bytes is a chunk cut short. A file of the signature alone gives true with no
  // chunks, which is why DecodePngFrames also tests for an empty list.
  return at == bytes.size();
}

// The CRC covers the type and the data but not the length, so start is taken after the length is
// written. The type must have four characters.
void PutChunk(std::vector<uint8_t>& out, const char* type, std::span<const uint8_t> data) {
  PutBe32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  PutBe32(out, static_cast<uint32_t>(crc));
}

struct FrameControl {
  uint32_t width = 0, height = 0, left = 0, top = 0;
  int delay_ms = 0;
  uint8_t dispose = 0, blend = 0;
  std::vector<uint8_t> data;  // the frame's compressed pixels
};

// Needs all 26 bytes, which DecodePngFrames checks first. The leading four, the sequence number,
// are skipped: frames are taken in file order.
FrameControl ReadFctl(std::span<const uint8_t> d) {
  FrameControl f;
  f.width = Be32(d.data() + 4);
  f.height = Be32(d.data() + 8);
  f.left = Be32(d.data() + 12);
  f.top = Be32(d.data() + 16);
  const uint32_t numerator = Be16(d.data() + 20);
  const uint32_t denominator = Be16(d.data() + 22);
  // A denominator of 0 stands for hundredths of a second: 3/0 gives 3 * 1000 / 100 = 30 ms.
  // Fractions are cut off, so 1/60 gives 16 ms. The largest product, 65535 * 1000, still fits 32
  // bits.
  f.delay_ms = static_cast<int>(numerator * 1000 / (denominator == 0 ? 100 : denominator));
  f.dispose = d[24];
  f.blend = d[25];
  return f;
}

}  // namespace

int PngFrameCount(std::span<const uint8_t> bytes) {
  std::vector<Chunk> chunks;
  // The result is ignored on purpose of the count: chunks found before any damage still answer.
  Chunks(bytes, chunks);
  for (const Chunk& c : chunks) {
    if (c.type == "IDAT") break;  // acTL comes before the image data
    if (c.type == "acTL" && c.data.size() >= 8) {
      // The clamp turns a count of 0 into 1 and keeps huge values positive as an int.
      return static_cast<int>(std::clamp<uint32_t>(Be32(c.data.data()), 1, 1u << 30));
    }
  }
  return 1;
}

bool PngChunksWhole(std::span<const uint8_t> bytes) {
  std::vector<Chunk> chunks;
  return Chunks(bytes, chunks);
}

AnimationRead DecodePngFrames(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  AnimationRead result;
  std::vector<Chunk> chunks;
  // The exact IHDR size matters twice: the width and height are read from it here, and its first
  // eight bytes are overwritten for each frame below.
  if (!Chunks(bytes, chunks) || chunks.empty() || chunks[0].type != "IHDR" ||
      chunks[0].data.size() != kIhdrSize) {
    result.problem = "the PNG data is damaged (its chunks don't add up)";
    return result;
  }
  const uint32_t width = Be32(chunks[0].data.data());
  const uint32_t height = Be32(chunks[0].data.data() + 4);
  if (auto problem = SizeProblem(width, height, limits)) {
    result.problem = *problem;
    return result;
  }
  result.width = static_cast<int32_t>(width);
  result.height = static_cast<int32_t>(height);

  bool animated = false, seen_image_data = false;
  std::vector<std::span<const uint8_t>> header_chunks;  // copied into every frame
  std::vector<FrameControl> frames;
  for (const Chunk& c : chunks) {
    if (c.type == "acTL") {
      // An acTL after the first IDAT doesn't make the file an animation.
      animated = !seen_image_data;
    } else if (c.type == "fcTL") {
      if (c.data.size() != kFctlSize) {
        result.problem = "the PNG data is damaged (a frame's fcTL chunk is " +
                         std::to_string(c.data.size()) + " bytes)";
        return result;
      }
      if (frames.size() == static_cast<size_t>(kMaxFrames)) {
        result.problem = "the PNG holds more than " + std::to_string(kMaxFrames) +
                         " frames, more than --frames converts";
        return result;
      }
      frames.push_back(ReadFctl(c.data));
    } else if (c.type == "IDAT") {
      seen_image_data = true;
      // The picture every PNG reader shows is a frame only when an fcTL came first.
      if (!frames.empty()) frames.back().data.insert(frames.back().data.end(), c.data.begin(), c.data.end());
    } else if (c.type == "fdAT") {
      // An fdAT chunk is a four-byte sequence number followed by what an IDAT would hold, so 104
      // bytes add 100 to the frame.
      if (!frames.empty() && c.data.size() >= 4) {
        frames.back().data.insert(frames.back().data.end(), c.data.begin() + 4, c.data.end());
      }
    } else if (!seen_image_data && c.type != "IHDR") {
      header_chunks.push_back(c.whole);
    }
  }
  if (!animated || frames.empty()) {
    PictureRead still = DecodePng(bytes, limits);
    if (!still.picture) {
      result.problem = still.problem;
      return result;
    }
    result.warnings = still.warnings;
    // The kind is read before the picture is moved away on the next line.
    result.kind = still.picture->kind + ", 1 frame";
    result.pieces.push_back({std::move(*still.picture), 0, 0, Disposal::kKeep, false, 0});
    return result;
  }

  int64_t pixels = 0;
  for (size_t i = 0; i < frames.size(); ++i) {
    const FrameControl& f = frames[i];
    // Testing left and top first keeps the subtractions from wrapping. In a picture 100 wide, a
    // frame 20 wide at left 90 fails because 20 > 10.
    if (f.width == 0 || f.height == 0 || f.left > width || f.top > height ||
        f.width > width - f.left || f.height > height - f.top) {
      result.problem = "frame " + std::to_string(i) + " (" + std::to_string(f.width) + " x " +
                       std::to_string(f.height) + " at " + std::to_string(f.left) + "," +
                       std::to_string(f.top) + ") lies outside the picture: the file is damaged";
      return result;
    }
    // Counted before decoding, so the limit holds back the work too: sixteen frames of 2048 x 2048
    // reach it exactly and pass, one more pixel is refused.
    pixels += int64_t{f.width} * f.height;
    if (pixels > kMaxFramePixels) {
      result.problem = "its frames hold more than " + std::to_string(kMaxFramePixels) +
                       " pixels: the file is damaged";
      return result;
    }
    std::vector<uint8_t> png(std::begin(kSignature), std::end(kSignature));
    // Bit depth, colour type and interlacing stay the file's; only the size changes. A width of
    // 300 becomes the bytes 0, 0, 1, 44.
    std::vector<uint8_t> header(chunks[0].data.begin(), chunks[0].data.end());
    for (int b = 0; b < 4; ++b) {
      header[static_cast<size_t>(b)] = static_cast<uint8_t>(f.width >> (24 - 8 * b));
      header[static_cast<size_t>(4 + b)] = static_cast<uint8_t>(f.height >> (24 - 8 * b));
    }
    PutChunk(png, "IHDR", header);
    // Copied with their CRCs, which still hold because type and data are unchanged.
    for (std::span<const uint8_t> whole : header_chunks) png.insert(png.end(), whole.begin(), whole.end());
    PutChunk(png, "IDAT", f.data);
    PutChunk(png, "IEND", {});
    PictureRead frame = DecodePng(png, limits);
    if (!frame.picture) {
      result.problem = "frame " + std::to_string(i) + ": " + frame.problem;
      return result;
    }
    for (const std::string& w : frame.warnings) {
      // Frames share their header chunks and can raise the same warning; each text is kept once.
      if (std::find(result.warnings.begin(), result.warnings.end(), w) == result.warnings.end()) {
        result.warnings.push_back(w);
      }
    }
    FramePiece piece;
    piece.picture = std::move(*frame.picture);
    piece.left = static_cast<int32_t>(f.left);
    piece.top = static_cast<int32_t>(f.top);
    // The first frame has no frame before it to go back to.
    piece.disposal = f.dispose == 1 || (f.dispose == 2 && i == 0) ? Disposal::kBackground
                     : f.dispose == 2                             ? Disposal::kPrevious
                                                                  : Disposal::kKeep;
    // Any value other than 1 replaces the screen under the frame.
    piece.blend = f.blend == 1;
    piece.delay_ms = f.delay_ms;
    result.pieces.push_back(std::move(piece));
  }
  result.kind = "PNG, " + std::to_string(result.pieces.size()) + " frames";
  return result;
}
