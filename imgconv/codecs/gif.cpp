/*
 * Reads GIF files from memory through giflib, either as one picture of the logical screen or as a
 * list of separate frame pieces. WithGif opens the file over a MemoryReader, hands it to
 * FirstImage or AllImages and closes it. Both of these pull images with NextImage, which walks the
 * records forward and can't go back, so images must be taken in file order. FirstImage places the
 * first image on the screen and merely counts the rest; AllImages keeps each piece with its
 * position, delay and disposal, without composing them.
 */
#include "imgconv/codecs/gif.h"

#include "imgconv/codecs/animation.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

// Hands out at most what is left, so at never passes the end and the subtraction can't wrap. A
// short count tells giflib that the data ran out.
int ReadFromMemory(GifFileType* gif, GifByteType* out, int count) {
  auto* reader = static_cast<MemoryReader*>(gif->UserData);
  const size_t wanted = count > 0 ? static_cast<size_t>(count) : 0;
  const size_t n = std::min(wanted, reader->bytes.size() - reader->at);
  std::memcpy(out, reader->bytes.data() + reader->at, n);
  reader->at += n;
  return static_cast<int>(n);
}

std::string Damaged(int error) {
  const char* text = GifErrorString(error);
  return "the GIF data is damaged (" + std::string(text ? text : "unknown error") + ")";
}

// The first image's pixels, row by row, into a frame-sized buffer; interlaced
// images come in four passes.
bool ReadFrame(GifFileType* gif, int width, int height, bool interlaced, std::vector<uint8_t>& out) {
  out.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  auto row = [&](int y) { return out.data() + static_cast<size_t>(y) * static_cast<size_t>(width); };
  if (!interlaced) {
    for (int y = 0; y < height; ++y) {
      if (DGifGetLine(gif, row(y), width) != GIF_OK) return false;
    }
    return true;
  }
  // Lines arrive in pass order and are stored at their final row. With a height of 10 the passes
  // fill rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7 and 9.
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) {
      if (DGifGetLine(gif, row(y), width) != GIF_OK) return false;
    }
  }
  return true;
}

// All the pixels the pieces of one animation may hold together: far above
// any animation of kit images, far below what would exhaust the memory.
constexpr int64_t kMaxPiecePixels = int64_t{64} << 20;

// The image the records lead to next, with the graphics control block
// before it: 1 when there was one (decoded into piece when decode is set,
// else skipped), 0 at the file's end, -1 when the file is damaged. A file
// that ends after a whole record without the trailer byte has ended: viewers
// show such files, and some encoders leave the trailer out.
int NextImage(GifFileType* gif, const PictureLimits& limits, bool decode, FramePiece& piece,
              std::string& problem) {
  // Set afresh on each call, so an image without its own control block gets no transparency, no
  // delay and no disposal from the image before it.
  GraphicsControlBlock control{DISPOSAL_UNSPECIFIED, false, 0, NO_TRANSPARENT_COLOR};
  const auto* reader = static_cast<const MemoryReader*>(gif->UserData);
  for (;;) {
    // At the top of the loop the reader stands between records, so running out of bytes here is a
    // clean end; running out inside a record comes back from giflib as an error.
    if (reader->at == reader->bytes.size()) return 0;
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) {
      problem = Damaged(gif->Error);
      return -1;
    }
    if (record == TERMINATE_RECORD_TYPE) return 0;
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        problem = Damaged(gif->Error);
        return -1;
      }
      // The block's first byte is its length and the data follows. giflib refuses a length other
      // than 4 and leaves control unchanged.
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        DGifExtensionToGCB(block[0], block + 1, &control);
      }
      // The remaining sub-blocks must be read up to the null that ends them, or the next record
      // type would be taken from the middle of this extension.
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
          problem = Damaged(gif->Error);
          return -1;
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) != GIF_OK) {
      problem = Damaged(gif->Error);
      return -1;
    }
    const GifImageDesc& desc = gif->Image;
    // Checked before ReadFrame allocates width times height bytes.
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits.max_side ||
        desc.Height > limits.max_side) {
      problem = "an image of " + std::to_string(desc.Width) + " x " + std::to_string(desc.Height) +
                ", which the file can't hold: the file is damaged";
      return -1;
    }
    // Steps over the compressed blocks without unpacking them, which leaves piece untouched.
    // Damage inside the compressed pixels therefore goes unnoticed here, while a broken block
    // structure is reported.
    if (!decode) {
      int code_size = 0;
      GifByteType* block = nullptr;
      if (DGifGetCode(gif, &code_size, &block) != GIF_OK) {
        problem = Damaged(gif->Error);
        return -1;
      }
      while (block != nullptr) {
        if (DGifGetCodeNext(gif, &block) != GIF_OK) {
          problem = Damaged(gif->Error);
          return -1;
        }
      }
      return 1;
    }
    // An image's own colour table takes precedence over the file's shared one.
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) {
      problem = "the GIF file has no colour table";
      return -1;
    }
    Picture& p = piece.picture;
    if (!ReadFrame(gif, desc.Width, desc.Height, desc.Interlace, p.pixels)) {
      problem = Damaged(gif->Error);
      return -1;
    }
    p.indexed = true;
    p.width = desc.Width;
    p.height = desc.Height;
    p.colours.assign(static_cast<size_t>(map->ColorCount), Colour{});
    for (int i = 0; i < map->ColorCount; ++i) {
      const GifColorType& c = map->Colors[i];
      p.colours[static_cast<size_t>(i)] = {c.Red, c.Green, c.Blue, 255};
    }
    const int transparent = control.TransparentColor;
    // A transparent index past the table still marks its pixels.
    if (transparent >= 0 && static_cast<size_t>(transparent) >= p.colours.size()) {
      p.colours.resize(static_cast<size_t>(transparent) + 1, Colour{});
    }
    if (transparent >= 0) p.colours[static_cast<size_t>(transparent)].a = 0;
    p.kind = "GIF, " + std::to_string(map->ColorCount) + "-colour table";
    piece.left = desc.Left;
    piece.top = desc.Top;
    // Modes other than these two, including an unspecified one, keep the frame in place.
    piece.disposal = control.DisposalMode == DISPOSE_BACKGROUND ? Disposal::kBackground
                     : control.DisposalMode == DISPOSE_PREVIOUS ? Disposal::kPrevious
                                                                : Disposal::kKeep;
    piece.blend = true;
    // The file counts in hundredths of a second: a delay of 10 becomes 100 ms.
    piece.delay_ms = control.DelayTime * 10;
    return 1;
  }
}

// The first image on the logical screen: its pixels where it lies, elsewhere
// its transparent index if it has one, else the background colour.
PictureRead FirstImage(GifFileType* gif, const PictureLimits& limits) {
  PictureRead result;
  if (auto problem = SizeProblem(gif->SWidth, gif->SHeight, limits)) {
    result.problem = *problem;
    return result;
  }
  FramePiece piece;
  const int found = NextImage(gif, limits, true, piece, result.problem);
  // On -1 NextImage has already set the problem; 0 isn't an error to it, so the message is written
  // here.
  if (found <= 0) {
    if (found == 0) result.problem = "the GIF file holds no image";
    return result;
  }
  const Picture& image = piece.picture;
  // NextImage passes the transparent index on as an entry with alpha 0, so it is found again by
  // its alpha.
  int transparent = -1;
  for (size_t i = 0; i < image.colours.size() && transparent < 0; ++i) {
    if (image.colours[i].a == 0) transparent = static_cast<int>(i);
  }
  Picture p;
  p.indexed = true;
  p.width = gif->SWidth;
  p.height = gif->SHeight;
  p.colours = image.colours;
  p.kind = image.kind;
  const int fill = transparent >= 0 ? transparent : gif->SBackGroundColor;
  p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height),
                  static_cast<uint8_t>(fill));
  for (int y = 0; y < image.height; ++y) {
    const int sy = piece.top + y;
    if (sy < 0 || sy >= p.height) continue;
    for (int x = 0; x < image.width; ++x) {
      const int sx = piece.left + x;
      // Clips the image to the screen: 10 pixels wide at left 5 on a screen 12 wide, its columns 0
      // to 6 land on 5 to 11 and the last three are dropped.
      if (sx < 0 || sx >= p.width) continue;
      p.pixels[static_cast<size_t>(sy) * static_cast<size_t>(p.width) + static_cast<size_t>(sx)] =
          image.pixels[static_cast<size_t>(y) * static_cast<size_t>(image.width) + static_cast<size_t>(x)];
    }
  }
  // The frames after it are counted, not decoded; damage past the first is
  // said, not hidden behind a converted picture.
  int frames = 1;
  std::string damage;
  FramePiece skipped;
  int found_next = 1;
  // Runs after the first image is copied, since the reader has moved on. It stops once frames
  // reaches kMaxFrames + 1, a count that may be short of the real one, hence the "or more" below.
  while (frames <= kMaxFrames && (found_next = NextImage(gif, limits, false, skipped, damage)) == 1) {
    ++frames;
  }
  if (found_next < 0) {
    result.warnings.push_back("Warning: the GIF is damaged after its first " + std::to_string(frames) +
                              (frames == 1 ? " frame" : " frames") + "; the first was converted.");
  } else if (frames > 1) {
    result.warnings.push_back("Warning: the GIF holds " + std::to_string(frames) +
                              (frames > kMaxFrames ? " or more" : "") +
                              " frames; the first was converted, " + std::to_string(frames - 1) +
                              " left out (--frames converts them all).");
  }
  result.picture = std::move(p);
  return result;
}

// The pieces keep their own sizes and offsets, and width and height are the screen's. When a later
// image fails, the pieces read so far stay in the result beside the problem, so problem has to be
// looked at first.
AnimationRead AllImages(GifFileType* gif, const PictureLimits& limits) {
  AnimationRead result;
  if (auto problem = SizeProblem(gif->SWidth, gif->SHeight, limits)) {
    result.problem = *problem;
    return result;
  }
  result.width = gif->SWidth;
  result.height = gif->SHeight;
  int64_t pixels = 0;
  for (;;) {
    FramePiece piece;
    const int found = NextImage(gif, limits, true, piece, result.problem);
    if (found < 0) return result;
    if (found == 0) break;
    // Tested after NextImage found another image, so a file of exactly kMaxFrames frames still
    // passes.
    if (result.pieces.size() == static_cast<size_t>(kMaxFrames)) {
      result.problem = "the GIF holds more than " + std::to_string(kMaxFrames) +
                       " frames, more than --frames converts";
      return result;
    }
    // Summed in 64 bits. Each image may be within the side limit while all of them together are
    // too large to keep.
    pixels += int64_t{piece.picture.width} * piece.picture.height;
    if (pixels > kMaxPiecePixels) {
      result.problem = "its frames hold more than " + std::to_string(kMaxPiecePixels) +
                       " pixels: the file is damaged";
      return result;
    }
    result.pieces.push_back(std::move(piece));
  }
  if (result.pieces.empty()) result.problem = "the GIF file holds no image";
  result.kind = "GIF, " + std::to_string(result.pieces.size()) + " frames";
  return result;
}

}  // namespace

bool LooksLikeGif(std::span<const uint8_t> bytes) {
  return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                               std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

namespace {

// giflib's file over the bytes, handed to read, and closed again.
template <typename Result, typename Read>
Result WithGif(std::span<const uint8_t> bytes, Read read) {
  // giflib keeps a pointer to this reader as its UserData, so it has to live until the file is
  // closed.
  MemoryReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr) {
    Result result;
    result.problem = Damaged(error);
    return result;
  }
  // The result must own its data before the close, which frees giflib's colour tables; NextImage
  // copies colours and pixels for this reason.
  Result result = read(gif);
  DGifCloseFile(gif, &error);
  return result;
}

}  // namespace

PictureRead DecodeGif(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  return WithGif<PictureRead>(bytes, [&](GifFileType* gif) { return FirstImage(gif, limits); });
}

AnimationRead DecodeGifFrames(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  return WithGif<AnimationRead>(bytes, [&](GifFileType* gif) { return AllImages(gif, limits); });
}
