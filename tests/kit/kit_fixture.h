// Shared set-up for the kit's tests: a headless machine, the kit's state
// back at program start, and helpers to look at pages and the text screen.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "kit/vek2.h"
#include "platform/machine.h"
#include "temp_folder.h"

namespace kit_test {

// Powers the machine on headless with the given heap and puts the kit's
// state back as it is at program start (no pages, nothing selected).
void PowerOnHeadless(uint32_t heap_size = 655360);

// The outcome of code that ends the program.
struct Ending {
  bool ended = false;
  int status = 0;
};
Ending RunUntilExit(const std::function<void()>& body);

// Row of the 80 x 25 text screen as characters, and one row's attributes.
std::string ScreenRow(int row);
std::vector<uint8_t> ScreenAttrs(int row);

// Checks the screen of a fatal report: the white-on-blue bar with the
// heading on row 1, the message on row 3, text mode, status 1.
void ExpectFatalReport(const Ending& ending, const std::string& heading,
                       const std::string& message);

// Runs body and expects it to end with the fatal report.
void ExpectFatal(const std::function<void()>& body, const std::string& heading,
                 const std::string& message);

// An 80-column row: text padded with spaces.
std::string Padded(const std::string& text);

using vek2_test::TempFolder;

// Tests that draw: the kit open with two pages and the default 320 x 200
// clip rectangle; page 1 selected and cleared to colour 0.
class DrawingTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  uint8_t Pixel(int x, int y) const { return CurrentPageBase[y * 320 + x]; }
  // Every pixel of the page that is not colour 0, as (x, y) pairs in page order.
  std::vector<std::pair<int, int>> InkedPixels() const;
};

}  // namespace kit_test
