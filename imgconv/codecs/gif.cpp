#include "imgconv/codecs/gif.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

struct MemoryReader {
  std::span<const uint8_t> bytes;
  size_t at = 0;
};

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
  constexpr int kStart[] = {0, 4, 2, 1};
  constexpr int kStep[] = {8, 8, 4, 2};
  for (int pass = 0; pass < 4; ++pass) {
    for (int y = kStart[pass]; y < height; y += kStep[pass]) {
      if (DGifGetLine(gif, row(y), width) != GIF_OK) return false;
    }
  }
  return true;
}

struct GifDecode {
  Picture picture;
  std::string problem;
  int transparent = -1;
};

void Decode(GifFileType* gif, const PictureLimits& limits, GifDecode& d) {
  if (auto problem = SizeProblem(gif->SWidth, gif->SHeight, limits)) {
    d.problem = *problem;
    return;
  }
  for (;;) {
    GifRecordType record = UNDEFINED_RECORD_TYPE;
    if (DGifGetRecordType(gif, &record) != GIF_OK) {
      d.problem = Damaged(gif->Error);
      return;
    }
    if (record == TERMINATE_RECORD_TYPE) {
      d.problem = "the GIF file holds no image";
      return;
    }
    if (record == EXTENSION_RECORD_TYPE) {
      int code = 0;
      GifByteType* block = nullptr;
      if (DGifGetExtension(gif, &code, &block) != GIF_OK) {
        d.problem = Damaged(gif->Error);
        return;
      }
      if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr) {
        GraphicsControlBlock control;
        if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) {
          d.transparent = control.TransparentColor;
        }
      }
      while (block != nullptr) {
        if (DGifGetExtensionNext(gif, &block) != GIF_OK) {
          d.problem = Damaged(gif->Error);
          return;
        }
      }
      continue;
    }
    if (record != IMAGE_DESC_RECORD_TYPE) continue;

    if (DGifGetImageDesc(gif) != GIF_OK) {
      d.problem = Damaged(gif->Error);
      return;
    }
    const GifImageDesc& desc = gif->Image;
    if (desc.Width <= 0 || desc.Height <= 0 || desc.Width > limits.max_side ||
        desc.Height > limits.max_side) {
      d.problem = "its first image is " + std::to_string(desc.Width) + " x " +
                  std::to_string(desc.Height) + ", which the file can't hold: the file is damaged";
      return;
    }
    const ColorMapObject* map = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    if (map == nullptr) {
      d.problem = "the GIF file has no colour table";
      return;
    }
    std::vector<uint8_t> frame;
    if (!ReadFrame(gif, desc.Width, desc.Height, desc.Interlace, frame)) {
      d.problem = Damaged(gif->Error);
      return;
    }

    Picture& p = d.picture;
    p.indexed = true;
    p.width = gif->SWidth;
    p.height = gif->SHeight;
    p.colours.assign(static_cast<size_t>(map->ColorCount), Colour{});
    for (int i = 0; i < map->ColorCount; ++i) {
      const GifColorType& c = map->Colors[i];
      p.colours[static_cast<size_t>(i)] = {c.Red, c.Green, c.Blue, 255};
    }
    if (d.transparent >= 0 && d.transparent < map->ColorCount) {
      p.colours[static_cast<size_t>(d.transparent)].a = 0;
    }
    const int fill = d.transparent >= 0 ? d.transparent : gif->SBackGroundColor;
    p.pixels.assign(static_cast<size_t>(p.width) * static_cast<size_t>(p.height),
                    static_cast<uint8_t>(fill));
    // The part of the image that lies on the screen.
    for (int y = 0; y < desc.Height; ++y) {
      const int sy = desc.Top + y;
      if (sy < 0 || sy >= p.height) continue;
      for (int x = 0; x < desc.Width; ++x) {
        const int sx = desc.Left + x;
        if (sx < 0 || sx >= p.width) continue;
        p.pixels[static_cast<size_t>(sy) * static_cast<size_t>(p.width) + static_cast<size_t>(sx)] =
            frame[static_cast<size_t>(y) * static_cast<size_t>(desc.Width) + static_cast<size_t>(x)];
      }
    }
    p.kind = "GIF, " + std::to_string(map->ColorCount) + "-colour table";
    return;
  }
}

}  // namespace

bool LooksLikeGif(std::span<const uint8_t> bytes) {
  return bytes.size() >= 6 && (std::memcmp(bytes.data(), "GIF87a", 6) == 0 ||
                               std::memcmp(bytes.data(), "GIF89a", 6) == 0);
}

PictureRead DecodeGif(std::span<const uint8_t> bytes, const PictureLimits& limits) {
  PictureRead result;
  MemoryReader reader{bytes};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadFromMemory, &error);
  if (gif == nullptr) {
    result.problem = Damaged(error);
    return result;
  }
  GifDecode d;
  Decode(gif, limits, d);
  DGifCloseFile(gif, &error);
  if (!d.problem.empty()) {
    result.problem = d.problem;
    return result;
  }
  result.picture = std::move(d.picture);
  return result;
}
