#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "headless.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

using pc::InPortB;
using pc::OutPortB;

class VgaTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOnHeadless(); }
  void TearDown() override { pc::PowerOff(); }

  static void SetEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    OutPortB(pc::kDacWriteIndex, index);
    OutPortB(pc::kDacData, red);
    OutPortB(pc::kDacData, green);
    OutPortB(pc::kDacData, blue);
  }
  static std::array<uint8_t, 3> Entry(int index) {
    const uint8_t* dac = pc::DacTable();
    return {dac[index * 3], dac[index * 3 + 1], dac[index * 3 + 2]};
  }
  static bool InRetrace() { return (InPortB(pc::kInputStatus1) & pc::kVerticalRetraceBit) != 0; }
  // Reads the status port until the retrace bit is as wanted. A frame takes
  // some 1400 reads; a bit that never changes fails the test, never hangs it.
  static bool ReadUntilRetrace(bool wanted) {
    for (int reads = 0; reads < 100000; ++reads) {
      if (InRetrace() == wanted) return true;
    }
    return false;
  }
};

TEST_F(VgaTest, AfterBlueTheWriteIndexAdvancesByItself) {
  OutPortB(pc::kDacWriteIndex, 10);
  for (int value : {1, 2, 3, 4, 5, 6}) OutPortB(pc::kDacData, static_cast<uint8_t>(value));
  EXPECT_EQ(Entry(10), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(11), (std::array<uint8_t, 3>{4, 5, 6}));
}

TEST_F(VgaTest, DataWritesKeepTheLowSixBits) {
  SetEntry(1, 0xFF, 0x40, 0x7F);
  EXPECT_EQ(Entry(1), (std::array<uint8_t, 3>{63, 0, 63}));
}

TEST_F(VgaTest, IndexTwoFiftyFiveWrapsToZero) {
  SetEntry(255, 1, 2, 3);
  OutPortB(pc::kDacData, 40);  // the next entry after 255 is 0
  EXPECT_EQ(Entry(255), (std::array<uint8_t, 3>{1, 2, 3}));
  EXPECT_EQ(Entry(0)[0], 40);

  OutPortB(pc::kDacReadIndex, 255);
  for (int i = 0; i < 3; ++i) InPortB(pc::kDacData);
  EXPECT_EQ(InPortB(pc::kDacData), 40);
}

TEST_F(VgaTest, ReadAndWriteIndexesAreSeparate) {
  SetEntry(20, 7, 8, 9);
  SetEntry(21, 10, 11, 12);
  OutPortB(pc::kDacReadIndex, 20);
  EXPECT_EQ(InPortB(pc::kDacData), 7);
  // A write in the middle of a read moves neither the read index nor its
  // place within the entry.
  OutPortB(pc::kDacWriteIndex, 30);
  OutPortB(pc::kDacData, 33);
  EXPECT_EQ(InPortB(pc::kDacData), 8);
  EXPECT_EQ(InPortB(pc::kDacData), 9);
  EXPECT_EQ(InPortB(pc::kDacData), 10);  // after blue the read index advances too
  OutPortB(pc::kDacData, 34);
  OutPortB(pc::kDacData, 35);
  EXPECT_EQ(Entry(30), (std::array<uint8_t, 3>{33, 34, 35}));
}

TEST_F(VgaTest, WritingAnIndexStartsAgainAtRed) {
  OutPortB(pc::kDacWriteIndex, 5);
  OutPortB(pc::kDacData, 50);
  OutPortB(pc::kDacWriteIndex, 6);
  OutPortB(pc::kDacData, 60);
  EXPECT_EQ(Entry(5)[0], 50);
  EXPECT_EQ(Entry(6)[0], 60);
}

// The same for reading: a read index written in the middle of an entry
// starts its entry at red, whatever component the last read stopped at.
TEST_F(VgaTest, WritingTheReadIndexStartsAgainAtRed) {
  SetEntry(40, 1, 2, 3);
  SetEntry(41, 4, 5, 6);
  for (int readBefore = 1; readBefore <= 2; ++readBefore) {
    SCOPED_TRACE(readBefore);
    OutPortB(pc::kDacReadIndex, 40);
    for (int i = 0; i < readBefore; ++i) InPortB(pc::kDacData);
    OutPortB(pc::kDacReadIndex, 41);
    EXPECT_EQ(InPortB(pc::kDacData), 4);
    EXPECT_EQ(InPortB(pc::kDacData), 5);
    EXPECT_EQ(InPortB(pc::kDacData), 6);
  }
}

TEST_F(VgaTest, PowerOnColoursBeginWithTheTextColours) {
  struct Case {
    int index;
    std::array<uint8_t, 3> rgb;
  };
  const Case cases[] = {
      {0, {0, 0, 0}},    {1, {0, 0, 42}},   {6, {42, 21, 0}},   {7, {42, 42, 42}},
      {8, {21, 21, 21}}, {12, {63, 21, 21}}, {14, {63, 63, 21}}, {15, {63, 63, 63}},
  };
  for (const Case& c : cases) EXPECT_EQ(Entry(c.index), c.rgb) << "colour " << c.index;
  const uint8_t* dac = pc::DacTable();
  EXPECT_TRUE(std::all_of(dac, dac + pc::kDacSize, [](uint8_t v) { return v <= 63; }));
}

TEST_F(VgaTest, ModeSwitchClearsDisplayMemoryAndTheTextScreen) {
  pc::BiosSetVideoMode(pc::kModeGraphics);
  pc::DisplayMemory()[1234] = 9;
  pc::console::Write("left over");
  pc::BiosSetVideoMode(pc::kModeGraphics);
  EXPECT_EQ(pc::DisplayMemory()[1234], 0);
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeGraphics);
  pc::BiosSetVideoMode(pc::kModeText);
  EXPECT_EQ(pc::BiosVideoMode(), pc::kModeText);
  EXPECT_EQ(pc::console::ScreenChar(1, 1), ' ');
  EXPECT_EQ(pc::console::WhereX(), 1);
}

TEST_F(VgaTest, AWaitDuringARetraceReturnsAtTheNextOne) {
  ASSERT_TRUE(InRetrace());  // power-on is the start of frame 0
  pc::WaitForRetraceStart();
  EXPECT_EQ(pc::TheMachine().Now(), 14286u);  // 1/70 s, rounded up to the microsecond
  EXPECT_TRUE(InRetrace());
}

TEST_F(VgaTest, SeventyWaitsTakeOneVirtualSecond) {
  for (int i = 0; i < 70; ++i) pc::WaitForRetraceStart();
  EXPECT_EQ(pc::TheMachine().Now(), 1000000u);
}

TEST_F(VgaTest, PollingTheStatusPortFindsEachRetraceStart) {
  // The kit's way of waiting: while the bit is set, then while it is clear.
  for (int frame = 1; frame <= 3; ++frame) {
    ASSERT_TRUE(ReadUntilRetrace(false)) << "frame " << frame;
    ASSERT_TRUE(ReadUntilRetrace(true)) << "frame " << frame;
    uint64_t start = static_cast<uint64_t>(frame) * 1000000 / 70;
    EXPECT_GE(pc::TheMachine().Now(), start);
    EXPECT_LT(pc::TheMachine().Now(), start + 100) << "frame " << frame;
  }
}

TEST_F(VgaTest, AReadAfterAWholeRetraceWentByStillSeesItOnce) {
  ASSERT_TRUE(InRetrace());
  pc::Delay(20);  // past the start of frame 1 and past its retrace
  EXPECT_TRUE(InRetrace());
  EXPECT_FALSE(InRetrace());
}

}  // namespace
