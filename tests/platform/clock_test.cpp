/*
 * Checks the machine's clock and random numbers without real waiting. Delays advance a virtual
 * clock that the time of day follows, and a configured seed makes Randomize repeatable. Tests
 * power the machine on themselves, and the fixture switches it off afterwards.
 */
#include <gtest/gtest.h>

#include <array>
#include <chrono>

#include "headless.h"
#include "platform/clock.h"
#include "platform/machine.h"

namespace {

class ClockTest : public ::testing::Test {
 protected:
  void TearDown() override { pc::PowerOff(); }
};

TEST_F(ClockTest, HeadlessDelaysMoveTheVirtualClockAtOnce) {
  PowerOnHeadless();
  uint32_t day_before = pc::TimeOfDayMs();
  auto start = std::chrono::steady_clock::now();
  pc::Delay(45000);
  auto real = std::chrono::steady_clock::now() - start;
  EXPECT_EQ(pc::TheMachine().Now(), 45000000u);
  // Adding a day before the remainder keeps the difference right across midnight: from 86390000 to
  // 35000 it still gives 45000.
  EXPECT_EQ((pc::TimeOfDayMs() - day_before + 86400000u) % 86400000u, 45000u);
  EXPECT_LT(real, std::chrono::seconds(1));
}

TEST_F(ClockTest, RandomStaysInRangeAndIsUniform) {
  PowerOnHeadless();
  pc::RandSeed(12345);
  std::array<int, 6> counts{};
  constexpr int kDraws = 60000;
  for (int i = 0; i < kDraws; ++i) {
    int32_t value = pc::Random(6);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 6);
    ++counts[static_cast<size_t>(value)];
  }
  // Each value is expected 10000 times with a standard deviation of about 91, so 400 leaves ample
  // room.
  for (int count : counts) EXPECT_NEAR(count, kDraws / 6, 400);
  for (int32_t n : {0, -5}) EXPECT_EQ(pc::Random(n), 0);
  EXPECT_EQ(pc::Random(1), 0);
}

TEST_F(ClockTest, TheSameSeedGivesTheSameSequence) {
  pc::MachineConfig config = HeadlessConfig();
  config.seed = 42;
  auto draw = [] {
    std::array<int32_t, 8> values;
    for (auto& value : values) value = pc::Random(1000000);
    return values;
  };
  pc::PowerOn(config);
  pc::Randomize();  // with VEK2_SEED set, the clock is not asked
  auto first = draw();
  pc::Delay(1234);
  // Restarts the sequence although the clock has moved by 1234 ms.
  pc::Randomize();
  EXPECT_EQ(draw(), first);
  pc::RandSeed(43);
  EXPECT_NE(draw(), first);
}

}  // namespace
