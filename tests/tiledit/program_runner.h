// Runs the built tiledit headless in a scratch folder, with answers piped to
// its standard input and an input script, and reads what it leaves behind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "raw_screen.h"
#include "tiledit_fixture.h"

namespace tiledit_test {

struct ProgramRun {
  int status = -1;
  std::string output;  // standard output and standard error
};

ProgramRun RunTiledit(const TempFolder& folder, const std::string& arguments,
                      const std::string& answers, const std::string& script,
                      const std::string& environment = "");

// A `raw` capture: display memory and the DAC's 768 six-bit values.
using vek2_test::RawScreen;
inline RawScreen ReadRaw(const std::string& name) { return vek2_test::ReadRawScreen(name); }

// Script lines for a left click at (x, y): move there, press, release.
std::string Click(int x, int y);

// The bytes of a map file with every tile of one colour and every cell 0.
std::vector<uint8_t> MapFileBytes(int tileCount, int width, int height, int tileWidth,
                                  int tileHeight, uint8_t colour);

}  // namespace tiledit_test
