// Opening and closing the kit, the virtual pages and the fatal report.
#include <gtest/gtest.h>

#include <array>
#include <cstring>

#include "held_keys.h"
#include "kit/keyboard.h"
#include "kit/text.h"
#include "kit/vek2.h"
#include "kit_fixture.h"
#include "platform/console.h"
#include "platform/heap.h"
#include "platform/vga.h"

namespace {

using kit_test::ExpectFatal;
using kit_test::Padded;
using kit_test::PowerOnHeadless;
using kit_test::RunUntilExit;
using kit_test::ScreenAttrs;
using kit_test::ScreenRow;

// Used by the two tests that select a page above PageCount.
constexpr const char* kPageReportMessage =
    "You tried to acces un-allocated virtual page in procedure VekSelPage";

TEST(VekOpen, SetsUpGraphicsModeWithTheDefaultPalette) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(2));
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeGraphics);
  EXPECT_EQ(PageCount, 2);
  EXPECT_EQ(Pages[0], pc::DisplayMemory());
  EXPECT_NE(Pages[1], nullptr);
  EXPECT_NE(Pages[2], nullptr);
  EXPECT_EQ(VekGetPage(), 0);
  EXPECT_EQ(CurrentPageBase, pc::DisplayMemory());
  // The clip corners are inclusive, so the whole 320 x 200 page ends at 319, 199.
  EXPECT_EQ((std::vector<int>{ClipX1, ClipY1, ClipX2, ClipY2}), (std::vector<int>{0, 0, 319, 199}));
  // After opening, the stored default, the kit's copy of the screen palette and the DAC itself
  // must all agree with the table.
  EXPECT_EQ(0, std::memcmp(DefaultPalette, DefaultPaletteTable, kPaletteSize));
  EXPECT_EQ(0, std::memcmp(ScreenPalette, DefaultPaletteTable, kPaletteSize));
  EXPECT_EQ(0, std::memcmp(pc::DacTable(), DefaultPaletteTable, kPaletteSize));
  VekClose();
}

TEST(VekOpen, TakesAndGivesBackOneBlockAPage) {
  PowerOnHeadless();
  const uint32_t before = pc::MemAvail();
  ASSERT_TRUE(VekOpen(3));
  EXPECT_LE(pc::MemAvail(), before - 3 * 64000);
  VekClose();
  EXPECT_EQ(pc::MemAvail(), before);
  EXPECT_EQ(PageCount, 0);
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
}

TEST(VekOpen, WithNoPagesOnlyTheScreenExists) {
  PowerOnHeadless();
  const uint32_t before = pc::MemAvail();
  ASSERT_TRUE(VekOpen(0));
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeGraphics);
  // Page 0 is display memory, not a heap block, so opening with no virtual pages leaves the heap
  // as it was.
  EXPECT_EQ(pc::MemAvail(), before);
  ExpectFatal([] { VekSelPage(1); }, "Progamming error occured", kPageReportMessage);
}

// Each row: heap size, pages asked for, and whether a small block held in
// the way splits the free memory. Without it the total is already short;
// with it the total is enough, but the last page finds no block big enough
// after the others were taken.
TEST(VekOpen, ShortOfMemoryKeepsNothingAndStaysInTextMode) {
  // The sums behind the split rows: freeing the 60000 block leaves a hole too small for a page of
  // 64000. With a heap of 300000 about 239000 remain past the small block, enough for three pages
  // (192000) but not a fourth. With 560000 about 499000 remain, enough for seven (448000) but not
  // an eighth.
  struct Case {
    uint32_t heap;
    uint8_t count;
    bool split;
  };
  for (const Case c : {Case{200000, 8, false}, Case{300000, 4, true}, Case{560000, 8, true}}) {
    SCOPED_TRACE(c.heap);
    PowerOnHeadless(c.heap);
    // The order makes the hole: the small block has to be taken while the first is still held, and
    // the first freed afterwards. Freed earlier, its room could go to the small block and the free
    // memory would stay in one piece.
    void* first = pc::GetMem(60000);
    void* wedge = c.split ? pc::GetMem(1000) : nullptr;
    pc::FreeMem(first, 60000);
    pc::console::Write("still here");
    const uint32_t before = pc::MemAvail();
    if (c.split) {
      // Proves that the split rows fail for lack of a large enough block and not for lack of total
      // memory.
      ASSERT_GE(before, uint32_t{c.count} * 64000);
    }
    EXPECT_FALSE(VekOpen(c.count));
    EXPECT_EQ(pc::MemAvail(), before);
    EXPECT_EQ(PageCount, 0);
    EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
    // Switching the video mode clears the text screen, so the surviving line shows that VekOpen
    // never went to graphics and back.
    EXPECT_EQ(ScreenRow(1), Padded("still here"));
    if (wedge != nullptr) pc::FreeMem(wedge, 1000);
  }
}

TEST(VekOpen, NinePagesIsAProgrammingErrorReportedInTextMode) {
  PowerOnHeadless();
  ExpectFatal([] { VekOpen(9); }, "Programming error occured",
              "Illefal number of virtual pages in function VekOpen.");
}

TEST(VekOpen, OpeningAgainGivesBackThePagesHeld) {
  PowerOnHeadless();
  const uint32_t before = pc::MemAvail();
  ASSERT_TRUE(VekOpen(4));
  VekSelPage(3);
  // No VekClose comes between the two opens. Pages that the second open failed to free would show
  // below as 4 * 64000 = 256000 missing bytes, and page 3, still selected here, no longer exists
  // once only two are held.
  ASSERT_TRUE(VekOpen(2));
  EXPECT_EQ(PageCount, 2);
  EXPECT_EQ(VekGetPage(), 0);
  VekClose();
  EXPECT_EQ(pc::MemAvail(), before);
}

TEST(VekOpen, EightPagesFitTheDefaultHeap) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(8));
  VekSelPage(8);
  VekClear(8);
  for (uint8_t page = 1; page <= 7; ++page) EXPECT_NE(Pages[page], Pages[8]);
  VekClose();
}

TEST(VekSelPage, AcceptsPageCountAndEndsTheProgramOneAbove) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(2));
  VekSelPage(2);
  EXPECT_EQ(VekGetPage(), 2);
  EXPECT_EQ(CurrentPageBase, Pages[2]);
  // Measured while both pages are held, so the fatal path has to give back 2 * 64000 = 128000
  // bytes without a VekClose from the test.
  const uint32_t before = pc::MemAvail();
  ExpectFatal([] { VekSelPage(3); }, "Progamming error occured", kPageReportMessage);
  EXPECT_EQ(pc::MemAvail(), before + 2 * 64000);
}

TEST(VekShowPage, DrawingOnAVirtualPageShowsOnlyAfterTheCopy) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(2));
  VekSelPage(1);
  EXPECT_EQ(VekGetPage(), 1);
  VekClear(0);
  VekPutPixel(5, 7, 9);
  // The last byte of the page, at offset 199 * 320 + 319 = 63999, so a copy that stops short is
  // noticed.
  VekPutPixel(319, 199, 4);
  // A pixel lies at y * 320 + x, here 2245. It is still 0 because the drawing went to Pages[1].
  EXPECT_EQ(pc::DisplayMemory()[7 * 320 + 5], 0);
  VekShowPage();
  EXPECT_EQ(0, std::memcmp(pc::DisplayMemory(), Pages[1], kPageSize));
  EXPECT_EQ(pc::DisplayMemory()[7 * 320 + 5], 9);
  EXPECT_EQ(pc::DisplayMemory()[199 * 320 + 319], 4);
  VekClose();
}

TEST(VekShowPage, WithTheScreenSelectedLeavesItAlone) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(0));
  VekPutPixel(100, 100, 42);
  // With page 0 selected, the page to copy and the screen are the same memory.
  VekShowPage();
  EXPECT_EQ(pc::DisplayMemory()[100 * 320 + 100], 42);
  VekClose();
}

TEST(VekClose, WhileClosedOnlySwitchesToTextMode) {
  PowerOnHeadless();
  const uint32_t before = pc::MemAvail();
  VekClose();
  VekClose();
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
  EXPECT_EQ(pc::MemAvail(), before);
}

TEST(VekIntToStr, WritesDecimalWithASignOnlyWhenNegative) {
  // The lowest 32-bit value is written as a subtraction because 2147483648 does not fit an int. It
  // is also the one value whose negation overflows, so a conversion that simply flips the sign
  // would fail on it.
  const std::pair<int32_t, const char*> cases[] = {
      {64000, "64000"}, {-5, "-5"}, {0, "0"}, {2147483647, "2147483647"},
      {-2147483647 - 1, "-2147483648"}};
  for (const auto& [n, text] : cases) EXPECT_EQ(VekIntToStr(n), text);
}

TEST(VekErrorTitle, PaintsTheBarEvenWithoutAHeading) {
  PowerOnHeadless();
  pc::console::Write("old text");
  VekErrorTitle("");
  EXPECT_EQ(ScreenRow(1), Padded(" VEK2 -> "));
  // 0x1F is bright white (15) on blue (1), and it must cover all 80 columns, not just the nine
  // characters of the title.
  EXPECT_EQ(ScreenAttrs(1), std::vector<uint8_t>(80, 0x1F));
  EXPECT_EQ(pc::console::WhereX(), 1);
  EXPECT_EQ(pc::console::WhereY(), 3);
  // Text written after the title must be back in light grey on black, or the report under the bar
  // would be blue too.
  pc::console::Write("x");
  EXPECT_EQ(ScreenAttrs(3)[0], 0x07);
}

TEST(VekErrorTitle, ALongHeadingGoesOnToRowTwoInWhiteOnBlue) {
  PowerOnHeadless();
  const std::string heading(75, 'H');  // 9 + 75 = 84 characters
  VekErrorTitle(heading);
  // Nine characters of title leave 80 - 9 = 71 places on row 1, so 75 - 71 = 4 letters wrap to row
  // 2. Index 3 below is the last of them.
  EXPECT_EQ(ScreenRow(1), " VEK2 -> " + std::string(71, 'H'));
  EXPECT_EQ(ScreenRow(2), Padded("HHHH"));
  EXPECT_EQ(ScreenAttrs(2)[3], 0x1F);
  EXPECT_EQ(pc::console::WhereY(), 3);
}

}  // namespace

// A new machine has a new heap and its own keyboard interrupt: what the kit
// kept of the old one goes, without a VekClose or VekRemoveKeyboard.
TEST(PowerOn, PutsTheKitBackAsAProgramStarts) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(3));
  VekSelPage(2);
  VekSetClip(10, 20, 30, 40);
  // The font is changed in two places so that the comparison after the second power-on can tell a
  // restored font from an untouched one.
  Font.ColorMode = !Font.ColorMode;
  Font.Widths['A'] = 0;
  VekInstallKeyboard();
  vek2_test::KeyDown(pc::scan::kSpace);
  ASSERT_TRUE(VekKeyHeld(pc::scan::kSpace));

  PowerOnHeadless();
  EXPECT_EQ(PageCount, 0);
  // Goes through the whole array, not only the three pages that were open.
  for (uint8_t* page : Pages) EXPECT_EQ(page, nullptr);
  EXPECT_EQ(CurrentPage, 0);
  EXPECT_EQ(CurrentPageBase, nullptr);
  EXPECT_EQ((std::array<int, 4>{ClipX1, ClipY1, ClipX2, ClipY2}), (std::array<int, 4>{0, 0, 319, 199}));
  EXPECT_EQ(ScreenPalette[5], 0);
  EXPECT_EQ(DefaultPalette[5], 0);
  // The copy is taken before VekTextInit runs. If the two are equal, power-on alone had already
  // put the built-in font back.
  VekFont builtIn = Font;
  VekTextInit();
  EXPECT_EQ(std::memcmp(&builtIn, &Font, sizeof Font), 0);
  EXPECT_FALSE(VekKeyHeld(pc::scan::kSpace));
  EXPECT_FALSE(VekKeyPressed(pc::scan::kSpace));
  // The kit opens again on the new heap, all its pages there.
  EXPECT_EQ(pc::MemAvail(), 655360u);
  ASSERT_TRUE(VekOpen(1));
  // One page costs exactly its 64000 bytes: 655360 - 64000 = 591360.
  EXPECT_EQ(pc::MemAvail(), 655360u - kPageSize);
  VekClose();
}
