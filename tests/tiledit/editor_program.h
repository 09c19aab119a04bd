// The editor run as a program: the fixture the program tests share, with
// the screen's colours and button centres and readers of the map file.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "kit/text.h"
#include "kit/vek2.h"
#include "program_runner.h"
#include "tiledit_fixture.h"

namespace tiledit_test {

constexpr uint8_t kFace = 197;
constexpr uint8_t kLight = 245;
constexpr uint8_t kShadow = 133;
constexpr uint8_t kWhite = 15;
constexpr const char* kNewMap2015 = "20\n15\n16\n16\n";

// Button centres on the screen.
constexpr int kQuit[] = {22, 190};
constexpr int kNewTile[] = {64, 190};
constexpr int kSave[] = {107, 190};
constexpr int kPrev[] = {162, 172};
constexpr int kNext[] = {212, 172};
constexpr int kFill[] = {247, 172};
constexpr int kCopy[] = {277, 172};
constexpr int kPaste[] = {297, 172};
constexpr int kSwatches[] = {190, 154};
constexpr int kOk[] = {92, 125};

inline std::string Click(const int (&at)[2]) { return tiledit_test::Click(at[0], at[1]); }

// The map file's size for N tiles of TW x TH.
inline size_t MapSize(int tiles, int tw, int th) { return static_cast<size_t>(12 + tiles * (tw * th + 4) + 40000); }

class EditorProgramTest : public EditorUnitTest {
 protected:
  ProgramRun Run(const std::string& arguments, const std::string& answers,
                 const std::string& script, const std::string& environment = "") {
    return RunTiledit(folder_, arguments, answers, script, environment);
  }
  RawScreen Raw(const std::string& name) { return ReadRaw(folder_.Name(name)); }
  std::vector<uint8_t> File(const std::string& name) { return ReadBytes(folder_.Name(name)); }

  // A pixel of the screen and the colour it must have.
  struct Spot {
    const char* what;
    int x, y;
    uint8_t colour;
  };
  static void ExpectSpots(const RawScreen& screen, const std::vector<Spot>& spots) {
    for (const Spot& s : spots)
      EXPECT_EQ(screen.At(s.x, s.y), s.colour) << s.what << " at (" << s.x << ", " << s.y << ")";
  }

  // The text as the kit draws it over a plain background matches the capture.
  void ExpectText(const RawScreen& screen, int x, int y, const std::string& text,
                  uint8_t background) {
    SCOPED_TRACE("text \"" + text + "\"");
    ASSERT_FALSE(screen.pixels.empty());
    VekSelPage(1);
    VekClear(background);
    VekWriteShadowed(static_cast<int16_t>(x), static_cast<int16_t>(y), 15, 8, text);
    const int width = VekTextWidth(text) + 1, height = VekTextHeight(text) + 1;
    int differing = 0;
    for (int py = y; py < y + height; ++py)
      for (int px = x; px < x + width; ++px)
        if (screen.At(px, py) != Pages[1][py * 320 + px]) ++differing;
    EXPECT_EQ(differing, 0);
  }

  // Cell (column, row) of a map file with N tiles of TW x TH.
  static uint8_t Cell(const std::vector<uint8_t>& file, int tiles, int tw, int th, int column,
                      int row) {
    return file.at(static_cast<size_t>(12 + tiles * (tw * th + 4) + column * 200 + row));
  }
  static std::vector<uint8_t> TilePixels(const std::vector<uint8_t>& file, int tile, int tw,
                                         int th) {
    const auto start = static_cast<size_t>(12 + tile * (tw * th + 4) + 4);
    return {file.begin() + static_cast<long>(start),
            file.begin() + static_cast<long>(start) + tw * th};
  }
};

}  // namespace tiledit_test
