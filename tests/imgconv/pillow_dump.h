// What Pillow decodes from a picture: NAME.pillow beside NAME.png (or .gif,
// .bmp, .pcx), as make_pictures.py writes it, and the 6-bit rules to compare
// the kit's colours with it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "program_runner.h"

inline const fs::path kPictures = PICTURE_DIR;

// NAME.pillow, as make_pictures.py writes it.
struct Pillow {
  int width = 0, height = 0;
  bool indexed = false;
  Bytes rgba;     // W x H x 4
  Bytes indices;  // W x H, indexed only
  Bytes palette;  // 768, 8 bits a value, indexed only
};

// extension: ".magick" for what ImageMagick decodes, in the same layout.
inline Pillow ReadPillow(const std::string& name, const std::string& extension = ".pillow") {
  const Bytes b = ReadFile(kPictures / (name + extension));
  Pillow p;
  p.width = b[0] | b[1] << 8;
  p.height = b[2] | b[3] << 8;
  p.indexed = b[4] != 0;
  const auto n = static_cast<size_t>(p.width * p.height);
  auto at = b.begin() + 5;
  p.rgba.assign(at, at + static_cast<long>(4 * n));
  at += static_cast<long>(4 * n);
  if (p.indexed) {
    p.indices.assign(at, at + static_cast<long>(n));
    p.palette.assign(at + static_cast<long>(n), at + static_cast<long>(n + 768));
  }
  EXPECT_EQ(b.size(), 5 + 4 * n + (p.indexed ? n + 768 : 0)) << name;
  return p;
}

inline int Round6(int v) { return (v * 63 + 127) / 255; }
inline int Eight(int v) { return ((v & 63) * 255 + 31) / 63; }

