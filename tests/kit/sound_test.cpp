/*
 * Plays tones through the kit and checks the frequency the machine's speaker then reports.
 */
#include "kit/sound.h"

#include <gtest/gtest.h>

#include "kit_fixture.h"
#include "platform/machine.h"
#include "platform/speaker.h"
#include "platform/vga.h"

namespace {

TEST(KitSoundTest, ATonePlaysTheNearestFrequencyTheTimerGives) {
  const struct {
    uint16_t hz;
    // The timer's clock over a whole divisor, rounded down: 440 Hz needs 2711.8, so 2711; 5 Hz
    // needs 238636, so the 16-bit limit 65535.
    double played;
  } cases[] = {
      {440, 1193182.0 / 2711},
      {1000, 1193182.0 / 1193},
      {19, 1193182.0 / 62799},
      {5, 1193182.0 / 65535},  // below the timer's lowest
      {0, 0},                  // silence
  };
  kit_test::PowerOnHeadless();
  for (const auto& c : cases) {
    VekToneOn(c.hz);
    EXPECT_NEAR(pc::TheMachine().speaker.Frequency(), c.played, 0.001) << c.hz;
  }
  VekToneOn(440);
  VekToneOff();
  EXPECT_EQ(pc::TheMachine().speaker.Frequency(), 0);
  // Timer gate and speaker data bits must both be clear.
  EXPECT_EQ(pc::InPortB(pc::kSystemControl) & 0x03, 0);
  pc::PowerOff();
}

}  // namespace
