// Reads a picture file of any kind IMGCONV knows (PCX, PNG, GIF, BMP), told
// by its content, not its name.
#pragma once

#include <string>

#include "imgconv/picture.h"

struct PictureFile {
  PictureRead read;
  std::string format;  // "PCX", "PNG", "GIF" or "BMP": what the content says
  std::string name;    // the name the file was opened under
};

// name gets the reader's rule first: ".PCX" when it has no dot.
PictureFile ReadPictureFile(const std::string& name, const PictureLimits& limits);
