// Turns a picture drawn in text (one character a pixel, with a legend of
// "= <character> <colour>" lines and ";" comments) into a kit image file.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "kit/image_block.h"

namespace {

bool Fail(const std::string& message) {
  std::cerr << "make_vki: " << message << "\n";
  return false;
}

bool Convert(const char* inputName, const char* outputName) {
  std::ifstream input(inputName);
  if (!input) return Fail(std::string("can't read ") + inputName);
  std::map<char, int> legend;
  std::vector<std::string> rows;
  std::string line;
  int lineNumber = 0;
  while (std::getline(input, line)) {
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == ';') continue;
    if (line[0] == '=') {
      std::istringstream fields(line.substr(1));
      char symbol = 0;
      int colour = -1;
      if (!(fields >> symbol >> colour) || colour < 0 || colour > 255)
        return Fail("bad legend on line " + std::to_string(lineNumber));
      legend[symbol] = colour;
      continue;
    }
    if (!rows.empty() && line.size() != rows.front().size())
      return Fail("row of another width on line " + std::to_string(lineNumber));
    for (char c : line) {
      if (legend.count(c) == 0)
        return Fail(std::string("no colour for '") + c + "' on line " +
                    std::to_string(lineNumber));
    }
    rows.push_back(line);
  }
  if (rows.empty()) return Fail("no picture");
  const size_t width = rows.front().size();
  const size_t height = rows.size();
  // The size words are signed 16-bit, and the block must fit one heap block.
  if (width > INT16_MAX || height > INT16_MAX ||
      vek2::ImageBlockSize(static_cast<int32_t>(width), static_cast<int32_t>(height)) == 0)
    return Fail("picture too large for a kit image");
  std::vector<uint8_t> image(vek2::kImageHeaderSize);
  vek2::SetImageSize(image.data(), static_cast<int16_t>(width), static_cast<int16_t>(height));
  for (const std::string& row : rows) {
    for (char c : row) image.push_back(static_cast<uint8_t>(legend[c]));
  }
  // Written beside the target and renamed over it, so that a build stopped
  // midway never leaves a cut-short picture that looks up to date.
  const std::string temporary = std::string(outputName) + ".tmp";
  {
    std::ofstream output(temporary, std::ios::binary);
    output.write(reinterpret_cast<const char*>(image.data()),
                 static_cast<std::streamsize>(image.size()));
    output.close();
    if (!output) {
      std::remove(temporary.c_str());
      return Fail(std::string("can't write ") + outputName);
    }
  }
  if (std::rename(temporary.c_str(), outputName) != 0) {
    std::remove(temporary.c_str());
    return Fail(std::string("can't write ") + outputName);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_vki PICTURE.txt OUTPUT.VKI\n";
    return 2;
  }
  return Convert(argv[1], argv[2]) ? 0 : 1;
}
