// Runs the built showcase program headless with an input script, and reads
// the screens it captured.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace showcase_test {

struct ProgramRun {
  int status = -1;
  std::filesystem::path folder;  // the program's working folder
  std::string output;            // standard output and error
  std::vector<std::string> text_screen;  // the 25 rows of the text dump
  std::vector<std::string> text_attrs;   // their attributes as hex digits
};

// Runs showcase in a fresh folder named for the test, with VEK2_SEED=seed,
// the script and any further "NAME=value" variables.
ProgramRun RunShowcase(const std::string& script, uint32_t seed = 7,
                       const std::vector<std::string>& environment = {});

// An input script that captures frame N into fN.bin for each of the frames
// (in rising order), then presses a key if end_with_key is set.
std::string CaptureScript(const std::vector<int>& frames, bool end_with_key = true);

// A screen captured with the script's raw command.
struct Screen {
  std::vector<uint8_t> pixels;  // 64000
  std::vector<uint8_t> dac;     // 768, six-bit values

  bool loaded() const { return pixels.size() == 64000 && dac.size() == 768; }
  uint8_t At(int x, int y) const { return pixels[y * 320 + x]; }
  std::array<int, 3> Colour(int index) const {
    return {dac[3 * index], dac[3 * index + 1], dac[3 * index + 2]};
  }
  // Pixels of a colour in columns x1..x2 and rows y1..y2.
  int Count(uint8_t colour, int x1 = 0, int y1 = 0, int x2 = 319, int y2 = 199) const;
};

Screen ReadScreen(const std::filesystem::path& file);
// Frame N of a run made with CaptureScript.
Screen Frame(const ProgramRun& run, int frame);

}  // namespace showcase_test
