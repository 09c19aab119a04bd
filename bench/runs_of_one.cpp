// Writes the PCX decoder's worst case: a valid 256-colour, version 5 picture
// of 320 x 200 in which every pixel is its own run marker of count 1 (C1h,
// then the value), so the decoder takes two bytes per pixel and never a run.
//   pcx_runs_of_one FILE
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;
constexpr uint8_t kRunOfOne = 0xC1;

void PutWord(std::array<uint8_t, 128>& header, int offset, int value) {
  header[static_cast<size_t>(offset)] = static_cast<uint8_t>(value & 0xFF);
  header[static_cast<size_t>(offset) + 1] = static_cast<uint8_t>(value >> 8);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  std::array<uint8_t, 128> header{};
  header[0] = 10;  // ZSoft
  header[1] = 5;   // version 5: 256-colour palette at the end
  header[2] = 1;   // run-length encoded
  header[3] = 8;   // bits per pixel
  PutWord(header, 8, kWidth - 1);
  PutWord(header, 10, kHeight - 1);
  PutWord(header, 12, 72);
  PutWord(header, 14, 72);
  header[65] = 1;  // one plane
  PutWord(header, 66, kWidth);  // bytes per line (even already)
  PutWord(header, 68, 1);       // colour palette

  std::vector<uint8_t> file(header.begin(), header.end());
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      file.push_back(kRunOfOne);
      file.push_back(static_cast<uint8_t>((x * 7 + y * 13) & 0xFF));
    }
  }
  file.push_back(0x0C);  // the 256-colour palette follows
  for (int i = 0; i < 256; ++i) {
    file.push_back(static_cast<uint8_t>(i));
    file.push_back(static_cast<uint8_t>(255 - i));
    file.push_back(static_cast<uint8_t>((i * 3) & 0xFF));
  }

  std::FILE* out = std::fopen(argv[1], "wb");
  if (out == nullptr || std::fwrite(file.data(), 1, file.size(), out) != file.size() || std::fclose(out) != 0) {
    std::perror(argv[1]);
    return 1;
  }
  return 0;
}
