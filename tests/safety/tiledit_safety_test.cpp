// A map save whose writing fails at any write leaves the previous map file
// byte for byte, and no temporary file behind; the editor goes on to quit
// normally.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "sandbox.h"

namespace safety {
namespace {

constexpr int kTileSide = 4;
constexpr int kCells = 200 * 200;

void Word(Bytes& out, int16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// A map file of 10 x 8 cells and the given number of 4 x 4 tiles.
Bytes MapFile(int tiles) {
  Bytes file;
  for (int word : {1234, tiles, 10, 8, kTileSide, kTileSide}) Word(file, static_cast<int16_t>(word));
  for (int t = 0; t < tiles; ++t) {
    Word(file, kTileSide);
    Word(file, kTileSide);
    file += Bytes(kTileSide * kTileSide, static_cast<char>(t * 3));
  }
  return file + Bytes(kCells, '\0');
}

// Adds a tile, saves, and quits: the saved map is the old one with one more
// (all colour 0) tile.
constexpr const char* kScript =
    "move 64 190\npress left\nrelease left\n"     // New tile
    "move 107 190\npress left\nrelease left\n"    // Save
    "move 22 190\npress left\nrelease left\n";    // Quit

struct Case {
  const char* name;
  const char* mapFile;  // the existing map, opened through the name LEVEL1
};

const Case kCases[] = {
    {"ExactName", "LEVEL1.VKM"},
    {"OtherCase", "level1.vkm"},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class TileditSafety : public testing::TestWithParam<Case> {};

TEST_P(TileditSafety, EveryFailedWriteKeepsThePreviousMap) {
  const Case& c = GetParam();
  Sandbox box;
  WriteFile(box / "edit.script", kScript);
  const Bytes old = MapFile(1);
  Bytes saved = MapFile(2);
  saved.replace(12 + 20, 20, Bytes("\x04\x00\x04\x00", 4) + Bytes(16, '\0'));
  WriteFile(box / c.mapFile, old);
  const Folder before = {{"edit.script", kScript}, {c.mapFile, old}};

  int failures = 0;
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    const int status = box.Run(TILEDIT_PATH, {"LEVEL1"},
                               "VEK2_SCRIPT=edit.script VEK2_FAIL_WRITE=" + std::to_string(n));
    const Folder after = box.Files();
    if (after.count(c.mapFile) && after.at(c.mapFile) == saved && after.size() == before.size()) {
      ASSERT_EQ(status, 0) << box.Output();
      break;
    }
    // The new tile was never saved: the run says so and fails.
    ASSERT_EQ(status, 1) << box.Output();
    ++failures;
    ASSERT_EQ(after, before) << box.Output();
    ASSERT_LT(n, 40) << "the save never succeeded";
  }
  EXPECT_GE(failures, 1) << "no write of the save was made to fail";
}

INSTANTIATE_TEST_SUITE_P(Files, TileditSafety, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety
