/*
 * Puts a headless machine into a known state for the kit's tests and turns what the machine shows
 * into plain values to compare. A fatal error arrives as a pc::ProgramExit exception, which
 * RunUntilExit turns into an Ending; ExpectFatalReport then reads the text screen left behind.
 * DrawingTest works on a graphics page instead, which it opens, selects and clears before each
 * test.
 */
#include "kit_fixture.h"

#include <algorithm>

#include "kit/text.h"
#include "platform/console.h"
#include "platform/vga.h"

namespace kit_test {

void PowerOnHeadless(uint32_t heap_size) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.heap_size = heap_size;
  pc::PowerOn(config);
}

Ending RunUntilExit(const std::function<void()>& body) {
  try {
    body();
  } catch (const pc::ProgramExit& exit) {
    return {true, exit.status};
  }
  // Body returned normally, so ended stays false. An exception of another type is not caught here
  // and passes to the caller.
  return {};
}

std::string ScreenRow(int row) {
  std::string text;
  for (int column = 1; column <= pc::console::kColumns; ++column) {
    text += pc::console::ScreenChar(column, row);
  }
  return text;
}

std::vector<uint8_t> ScreenAttrs(int row) {
  std::vector<uint8_t> attrs;
  for (int column = 1; column <= pc::console::kColumns; ++column) {
    attrs.push_back(pc::console::ScreenAttr(column, row));
  }
  return attrs;
}

// Text must not be longer than a row: the subtraction is unsigned and would wrap round to a huge
// count.
std::string Padded(const std::string& text) {
  return text + std::string(pc::console::kColumns - text.size(), ' ');
}

void ExpectFatalReport(const Ending& ending, const std::string& heading,
                       const std::string& message) {
  ASSERT_TRUE(ending.ended) << "the program went on";
  EXPECT_EQ(ending.status, 1);
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
  EXPECT_EQ(ScreenRow(1), Padded(" VEK2 -> " + heading));
  EXPECT_EQ(ScreenAttrs(1), std::vector<uint8_t>(80, 0x1F));
  EXPECT_EQ(ScreenRow(2), Padded(""));
  // A long message (one naming a file, say) wraps on to the next rows.
  const size_t rows = std::max<size_t>(1, (message.size() + 79) / 80);
  std::string shown;
  for (size_t row = 0; row < rows; ++row) shown += ScreenRow(3 + static_cast<int>(row));
  EXPECT_EQ(shown, message + std::string(rows * 80 - message.size(), ' '));
  EXPECT_EQ(ScreenAttrs(3)[0], 0x07);
  EXPECT_EQ(PageCount, 0);
}

void ExpectFatal(const std::function<void()>& body, const std::string& heading,
                 const std::string& message) {
  ExpectFatalReport(RunUntilExit(body), heading, message);
}

void DrawingTest::SetUp() {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(2));
  // The page is selected before the clear, since drawing goes to the selected page.
  VekSelPage(1);
  VekClear(0);
}

void DrawingTest::TearDown() { VekClose(); }

std::vector<std::pair<int, int>> DrawingTest::InkedPixels() const {
  std::vector<std::pair<int, int>> inked;
  // Scans row by row, so the pairs come out sorted by y and then x, and each pixel appears once.
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      if (Pixel(x, y) != 0) inked.emplace_back(x, y);
    }
  }
  return inked;
}

}  // namespace kit_test
