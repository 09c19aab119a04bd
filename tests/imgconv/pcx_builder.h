// Small PCX files made byte by byte, for tests of the reader's rules.
#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

using Bytes = std::vector<uint8_t>;

struct PcxCorners {
  int16_t xmin = 0, ymin = 0, xmax = 0, ymax = 0;
};

inline PcxCorners SizeCorners(int width, int height) {
  return {0, 0, static_cast<int16_t>(width - 1), static_cast<int16_t>(height - 1)};
}

// A palette whose 8-bit values all differ in their low two bits somewhere.
inline Bytes TestPalette() {
  Bytes palette(768);
  for (size_t i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(i * 7 + 3);
  palette[0] = 255;
  palette[1] = 128;
  palette[2] = 3;
  return palette;
}

inline void PutWord(Bytes& bytes, int offset, int value) {
  bytes[static_cast<size_t>(offset)] = static_cast<uint8_t>(value);
  bytes[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

// Header, the encoded pixel data as given, then the 0Ch marker and palette.
// Encoded lines are as long as the picture is wide unless bytes_per_line says
// otherwise.
inline Bytes PcxFile(PcxCorners corners, const Bytes& data,
                     const Bytes& palette = TestPalette(), uint8_t version = 5,
                     int bytes_per_line = -1) {
  Bytes file(128, 0);
  file[0] = 10;
  file[1] = version;
  file[2] = 1;  // run-length encoded
  file[3] = 8;  // bits per pixel
  PutWord(file, 4, corners.xmin);
  PutWord(file, 6, corners.ymin);
  PutWord(file, 8, corners.xmax);
  PutWord(file, 10, corners.ymax);
  file[65] = 1;  // one plane
  const int width = corners.xmax - corners.xmin + 1;
  PutWord(file, 66, bytes_per_line >= 0 ? bytes_per_line : width);
  file.insert(file.end(), data.begin(), data.end());
  if (!palette.empty()) {
    file.push_back(0x0C);
    file.insert(file.end(), palette.begin(), palette.end());
  }
  return file;
}

// Every pixel as a literal or a run of one, so any colour can be encoded.
inline Bytes EncodeLiterals(const Bytes& pixels) {
  Bytes data;
  for (uint8_t p : pixels) {
    if (p >= 0xC0) data.push_back(0xC1);
    data.push_back(p);
  }
  return data;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

inline Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
