// An animation as its file stores it: a screen and the pieces of it each
// frame draws, handed over by the GIF and APNG readers and composed into
// whole frames by the converter (imgconv/compose.h). No codec type here.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "imgconv/picture.h"

// What becomes of a frame's piece once the frame has been shown.
enum class Disposal {
  kKeep,        // stays for the next frame to draw over
  kBackground,  // its rectangle is cleared to transparent
  kPrevious,    // the screen goes back to what it was before the frame
};

struct FramePiece {
  Picture picture;  // indexed (transparent entries of alpha 0) or RGBA
  int32_t left = 0, top = 0;
  Disposal disposal = Disposal::kKeep;
  bool blend = true;  // drawn over the screen by its alpha; false: replaces it
  int delay_ms = 0;
};

struct AnimationRead {
  int32_t width = 0, height = 0;  // the screen
  std::vector<FramePiece> pieces;
  std::string kind;     // for the console: "GIF, 33 frames"
  std::string problem;  // set when there is no animation
  std::vector<std::string> warnings;
};

inline constexpr int kMaxFrames = 256;

// Every frame of a GIF (giflib; gif.cpp).
AnimationRead DecodeGifFrames(std::span<const uint8_t> bytes, const PictureLimits& limits);

// Every frame of an animated PNG (APNG): each frame's data handed to libpng
// as a picture of its own (apng.cpp). A PNG without animation is one frame.
AnimationRead DecodePngFrames(std::span<const uint8_t> bytes, const PictureLimits& limits);

// How many frames an animated PNG says it has (its acTL chunk); 1 for a
// still one.
int PngFrameCount(std::span<const uint8_t> bytes);

// Whether a PNG's chunks lie whole one after the other to its end (or to
// its IEND): false for a file cut short or damaged inside a chunk.
bool PngChunksWhole(std::span<const uint8_t> bytes);
