// The DAC through its ports, the retrace wait and the fade to black.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

#include "kit/vek2.h"
#include "kit_fixture.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

using kit_test::ExpectFatal;
using kit_test::PowerOnHeadless;

// A copy of the table as it is now, so a snapshot doesn't change with later port writes.
std::vector<uint8_t> Dac() { return {pc::DacTable(), pc::DacTable() + kPaletteSize}; }

TEST(VekSetPalette, SendsAllEntriesInOrderFromEntryZero) {
  PowerOnHeadless();
  uint8_t palette[kPaletteSize];
  // The values stay within 0..63, so the six-bit DAC gives them back unchanged. Since 7 and 64
  // share no factor, 64 bytes pass before a value repeats, and entries sent from the wrong place
  // show.
  for (int i = 0; i < kPaletteSize; ++i) palette[i] = static_cast<uint8_t>((i * 7) % 64);
  VekSetColor(200, 1, 2, 3);  // leaves the write index at 201
  VekSetPalette(palette);
  EXPECT_EQ(Dac(), std::vector<uint8_t>(palette, palette + kPaletteSize));
  uint8_t back[kPaletteSize] = {};
  uint8_t r = 0, g = 0, b = 0;
  VekGetColor(100, r, g, b);  // leaves the read index at 101
  VekGetPalette(back);
  EXPECT_EQ(0, std::memcmp(back, palette, kPaletteSize));
}

TEST(VekSetPalette, WaitsForTheStartOfARetrace) {
  PowerOnHeadless();
  // Ends inside a retrace. A VekSetPalette that only looked for the retrace bit would return at
  // once, and the elapsed time below would give it away.
  VekWaitRetrace();
  EXPECT_NE(pc::InPortB(pc::kInputStatus1) & pc::kVerticalRetraceBit, 0);
  const uint64_t start = pc::TheMachine().Now();
  VekSetPalette(DefaultPaletteTable);
  // Called during a retrace, it waits for the next one: about a frame later.
  const uint64_t waited = pc::TheMachine().Now() - start;
  // A frame lasts 1000000 / kRefreshRate on this clock. Half of one is enough to tell the next
  // retrace from the one already running.
  EXPECT_GT(waited, 1000000u / pc::kRefreshRate / 2);
  EXPECT_NE(pc::InPortB(pc::kInputStatus1) & pc::kVerticalRetraceBit, 0);
}

TEST(VekSetColor, ChangesOneEntryOnly) {
  PowerOnHeadless();
  VekSetPalette(DefaultPaletteTable);
  // Single colours go straight to the ports: no retrace is waited for.
  const uint64_t start = pc::TheMachine().Now();
  VekSetColor(9, 10, 20, 30);
  uint8_t r = 0, g = 0, b = 0;
  VekGetColor(9, r, g, b);
  EXPECT_EQ(pc::TheMachine().Now(), start);
  EXPECT_EQ((std::vector<int>{r, g, b}), (std::vector<int>{10, 20, 30}));
  std::vector<uint8_t> expected(DefaultPaletteTable, DefaultPaletteTable + kPaletteSize);
  // Entry 9 starts at byte 9 * 3 = 27, red first, then green and blue.
  expected[27] = 10;
  expected[28] = 20;
  expected[29] = 30;
  EXPECT_EQ(Dac(), expected);
}

TEST(VekFadeOutPalette, StepsEveryByteDownToZero) {
  // A 0 has to stay 0: stepping it down as a plain byte would wrap it to 255.
  uint8_t palette[kPaletteSize] = {0, 1, 63};
  VekFadeOutPalette(palette);
  EXPECT_EQ((std::vector<int>{palette[0], palette[1], palette[2]}), (std::vector<int>{0, 0, 62}));

  std::memcpy(palette, DefaultPaletteTable, kPaletteSize);
  // Plants the largest DAC value, so the count is known whatever the default table holds: 62 steps
  // leave 1, the 63rd reaches 0 and the 64th changes nothing.
  palette[5] = 63;
  for (int step = 1; step <= 62; ++step) VekFadeOutPalette(palette);
  EXPECT_EQ(palette[5], 1);
  VekFadeOutPalette(palette);
  EXPECT_TRUE(std::all_of(palette, palette + kPaletteSize, [](uint8_t v) { return v == 0; }));
  VekFadeOutPalette(palette);
  EXPECT_TRUE(std::all_of(palette, palette + kPaletteSize, [](uint8_t v) { return v == 0; }));
}

TEST(VekFadeOutPalette, LeavesTheAdapterAlone) {
  PowerOnHeadless();
  VekSetPalette(DefaultPaletteTable);
  uint8_t palette[kPaletteSize];
  std::memcpy(palette, DefaultPaletteTable, kPaletteSize);
  VekFadeOutPalette(palette);
  // The fade works on the caller's buffer only; a step becomes visible when the caller sends it
  // with VekSetPalette.
  EXPECT_EQ(Dac(), std::vector<uint8_t>(DefaultPaletteTable, DefaultPaletteTable + kPaletteSize));
}

TEST(PaletteRoutines, RefuseANullBuffer) {
  const std::pair<const char*, void (*)()> cases[] = {
      {"VekSetPalette", [] { VekSetPalette(nullptr); }},
      {"VekGetPalette", [] { VekGetPalette(nullptr); }},
      {"VekFadeOutPalette", [] { VekFadeOutPalette(nullptr); }},
      {"VekLoadPalette", [] { VekLoadPalette("does-not-exist", nullptr); }},
  };
  // The VekLoadPalette row also names a file that doesn't exist, yet the pointer's report is
  // expected: the buffer is checked before the file is looked for.
  for (const auto& [routine, call] : cases) {
    SCOPED_TRACE(routine);
    PowerOnHeadless();
    ASSERT_TRUE(VekOpen(1));
    ExpectFatal(call, "Programming error occured",
                std::string("Invalid pointer in function ") + routine + ".");
  }
}

}  // namespace
