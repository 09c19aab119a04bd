// Runs the built showcase program headless with an input script, and reads
// the screens it captured.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "raw_screen.h"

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
using Screen = vek2_test::RawScreen;

Screen ReadScreen(const std::filesystem::path& file);
// Frame N of a run made with CaptureScript.
Screen Frame(const ProgramRun& run, int frame);

}  // namespace showcase_test
