// Reads a picture file of any kind IMGCONV knows (PCX, PNG, GIF, BMP,
// Aseprite, JPEG, TGA), told by its content, not its name.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "imgconv/codecs/animation.h"
#include "imgconv/picture.h"

struct PictureFile {
  PictureRead read;
  std::string format;  // "PCX", "PNG", "GIF" or "BMP": what the content says
  std::string name;    // the name the file was opened under
};

// The whole of a file through the machine's files (at most 64 MiB); false
// with why, in the user's words, when it can't be read.
bool ReadWholeFile(const std::string& name, std::vector<uint8_t>& bytes, std::string& problem);

// name gets the reader's rule first: ".PCX" when it has no dot.
PictureFile ReadPictureFile(const std::string& name, const PictureLimits& limits);

struct AnimationFile {
  AnimationRead read;
  std::string format;  // as for PictureFile
  std::string name;
};

// Every frame of a GIF, an animated PNG or an Aseprite sprite; any other
// picture, and a still
// PNG, as one frame.
AnimationFile ReadAnimationFile(const std::string& name, const PictureLimits& limits);
