// The animation readers (GIF frames through giflib, APNG frames through
// imgconv/codecs/apng.cpp and libpng) on any bytes, the frames composed as
// --frames composes them, and their colours made one palette.
#include "fuzz/picture_checks.h"
#include "imgconv/codecs/animation.h"
#include "imgconv/codecs/gif.h"
#include "imgconv/codecs/png.h"
#include "imgconv/compose.h"

namespace {

// Up to this many frames also go through the colour steps, which would
// otherwise dominate the run.
constexpr size_t kFramesQuantised = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span bytes(data, size);
  const AnimationRead read = LooksLikeGif(bytes) ? DecodeGifFrames(bytes, fuzz::kFuzzLimits)
                                                 : DecodePngFrames(bytes, fuzz::kFuzzLimits);
  if (read.pieces.empty()) {
    if (read.problem.empty()) fuzz::Finding("an animation of no frames gives no reason");
    return 0;
  }
  if (read.pieces.size() > static_cast<size_t>(kMaxFrames)) fuzz::Finding("more frames than the limit");
  const std::vector<Picture> frames = ComposeFrames(read);
  const size_t count = static_cast<size_t>(read.width) * static_cast<size_t>(read.height);
  for (const Picture& frame : frames) {
    if (frame.pixels.size() != count * 4) fuzz::Finding("a frame doesn't fill the screen");
  }
  if (frames.size() > kFramesQuantised) return 0;
  std::vector<KitPicture> kits;
  std::string note;
  if (!OwnColoursOfSet(frames, false, kits, note)) return 0;
  for (const KitPicture& kit : kits) {
    if (kit.pixels.size() != count) fuzz::Finding("a kit frame has the wrong size");
    if (kit.palette != kits.front().palette) fuzz::Finding("the frames' palettes differ");
  }
  return 0;
}
