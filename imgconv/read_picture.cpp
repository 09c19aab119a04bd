/*
 * Loads a whole file into memory, picks a decoder by testing the bytes, and hands back what it
 * gives along with the format and the name opened. Both entry points load through ReadWholeFile,
 * which writes its failure text straight into the result's problem. The animation path handles the
 * three formats with frame decoders itself and leaves the rest to the still path, wrapping that
 * one picture as a single piece.
 */
#include "imgconv/read_picture.h"

#include <cstdint>
#include <vector>

#include "imgconv/codecs/aseprite.h"
#include "imgconv/codecs/bmp.h"
#include "imgconv/codecs/gif.h"
#include "imgconv/codecs/jpeg.h"
#include "imgconv/codecs/png.h"
#include "imgconv/codecs/tga.h"
#include "imgconv/pcx.h"
#include "platform/files.h"

namespace {

// 67108864 bytes, which fits an int32_t; a file of exactly this size is still read.
constexpr int32_t kMaxFileSize = 64 << 20;  // far above any picture within the limits

// What the machine's files say of the last failure, after a colon, if anything.
std::string Because() {
  const std::string reason = pc::FileFailureReason();
  return reason.empty() ? "" : ": " + reason;
}

}  // namespace

bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes, std::string& problem) {
  pc::DosFile file;
  if (!file.Reset(name)) {
    problem = name + " can't be opened" + Because();
    return false;
  }
  // The size is tested before the buffer grows, because a negative one cast to size_t would ask
  // for an enormous block.
  const int32_t size = file.Size();
  if (file.Status() != 0 || size < 0) {
    problem = name + " could not be read" + Because();
    return false;
  }
  if (size > kMaxFileSize) {
    problem = name + " is larger than 64 MiB, far more than any file IMGCONV reads";
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  const uint32_t got = file.BlockRead(bytes.data(), static_cast<uint32_t>(size));
  const bool read = got == static_cast<uint32_t>(size) && file.Status() == 0;
  // Close stands first in the test so that it runs after a short read too; with the operands
  // swapped, a failed read would skip it.
  if (!file.Close() || !read) {
    problem = name + " could not be read" + Because();
    return false;
  }
  return true;
}

PictureFile ReadPictureFile(const std::string& input_name, const PictureLimits& limits) {
  PictureFile file;
  file.name = PcxFileName(input_name);
  file.format = "PCX";
  std::vector<uint8_t> bytes;
  // The format is already "PCX" here, so a file that can't be read is reported under that name.
  if (!ReadWholeFile(file.name, bytes, file.read.problem)) return file;

  // The first test that matches decides. TGA has no signature at its start, so it is tried after
  // the formats that do, and PCX takes whatever is left: bytes of no known kind get their problem
  // text from DecodePcx.
  if (LooksLikePng(bytes)) {
    file.format = "PNG";
    file.read = DecodePng(bytes, limits);
    const int frames = PngFrameCount(bytes);
    // The chunks are checked only when there are later frames and the first one decoded. Damage
    // replaces the count of frames left out, so one file never gets both warnings; a whole PNG of
    // 5 frames reports 4 left out.
    if (frames > 1 && file.read.picture && !PngChunksWhole(bytes)) {
      file.read.warnings.push_back("Warning: the PNG is damaged after its first frame (of " +
                                   std::to_string(frames) + "); the first was converted.");
    } else if (frames > 1 && file.read.picture) {
      file.read.warnings.push_back("Warning: the PNG holds " + std::to_string(frames) +
                                   " frames; the first was converted, " +
                                   std::to_string(frames - 1) +
                                   " left out (--frames converts them all).");
    }
  } else if (LooksLikeGif(bytes)) {
    file.format = "GIF";
    file.read = DecodeGif(bytes, limits);
  } else if (LooksLikeBmp(bytes)) {
    file.format = "BMP";
    file.read = DecodeBmp(bytes, limits);
  } else if (LooksLikeAseprite(bytes)) {
    file.format = "Aseprite";
    file.read = DecodeAseprite(bytes, limits);
  } else if (LooksLikeJpeg(bytes)) {
    file.format = "JPEG";
    file.read = DecodeJpeg(bytes, limits);
  } else if (LooksLikeTga(bytes)) {
    file.format = "TGA";
    file.read = DecodeTga(bytes, limits);
  } else {
    file.read = DecodePcx(bytes, limits);
  }
  return file;
}

AnimationFile ReadAnimationFile(const std::string& input_name, const PictureLimits& limits) {
  AnimationFile file;
  file.name = PcxFileName(input_name);
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(file.name, bytes, file.read.problem)) {
    file.format = "PCX";
    return file;
  }
  if (LooksLikeGif(bytes)) {
    file.format = "GIF";
    file.read = DecodeGifFrames(bytes, limits);
    return file;
  }
  if (LooksLikePng(bytes)) {
    file.format = "PNG";
    file.read = DecodePngFrames(bytes, limits);
    return file;
  }
  if (LooksLikeAseprite(bytes)) {
    file.format = "Aseprite";
    file.read = DecodeAsepriteFrames(bytes, limits);
    return file;
  }
  // The name goes in as typed because ReadPictureFile applies PcxFileName itself. It also loads
  // the file again, so bytes isn't used past this point.
  PictureFile still = ReadPictureFile(input_name, limits);
  file.format = still.format;
  file.read.problem = still.read.problem;
  file.read.warnings = still.read.warnings;
  // Without a picture, pieces stays empty and the problem copied above says why.
  if (still.read.picture) {
    Picture& p = *still.read.picture;
    file.read.width = p.width;
    file.read.height = p.height;
    file.read.kind = p.kind.empty() ? file.format + ", 1 frame" : p.kind + ", 1 frame";
    // The move comes last: the size and kind are read from p, which is left without its pixels
    // afterwards. The piece lies at 0, 0 and covers the whole canvas.
    file.read.pieces.push_back({std::move(p), 0, 0, Disposal::kKeep, false, 0});
  }
  return file;
}
