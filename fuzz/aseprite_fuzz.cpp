// The Aseprite reader (imgconv/codecs/aseprite.cpp, our own) on any bytes:
// its first frame through the converter's colour steps, and every frame
// composed as --frames takes them.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/aseprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span bytes(data, size);
  fuzz::CheckPictureRead(DecodeAseprite(bytes, fuzz::kFuzzLimits));
  const AnimationRead frames = DecodeAsepriteFrames(bytes, fuzz::kFuzzLimits);
  if (frames.pieces.empty() && frames.problem.empty()) fuzz::Finding("no frames and no reason");
  const size_t count = static_cast<size_t>(frames.width) * static_cast<size_t>(frames.height);
  for (const FramePiece& piece : frames.pieces) {
    const Picture& p = piece.picture;
    if (p.width != frames.width || p.height != frames.height ||
        p.pixels.size() != count * (p.indexed ? 1 : 4)) {
      fuzz::Finding("a frame that isn't the sprite's size");
    }
    for (uint8_t index : p.indexed ? p.pixels : std::vector<uint8_t>{}) {
      if (index >= p.colours.size()) fuzz::Finding("a pixel past the palette");
    }
  }
  return 0;
}
