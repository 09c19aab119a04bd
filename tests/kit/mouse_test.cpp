// The game mouse through the driver: the position and buttons the input
// script gives, and each click told once.
#include <gtest/gtest.h>

#include <string>

#include "kit/mouse.h"
#include "kit/vek2.h"
#include "platform/machine.h"

namespace {

struct Read {
  int16_t x = 0, y = 0;
  uint8_t buttons = 0;
};

// Powers on headless with the script and the kit open, and reads the mouse
// once a frame for `frames` frames.
std::vector<Read> Play(const std::string& script, int frames) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.script_text = script;
  pc::PowerOn(config);
  EXPECT_TRUE(VekOpen(0));
  std::vector<Read> reads;
  for (int i = 0; i < frames; ++i) {
    Read r;
    VekMouse(r.x, r.y, r.buttons);
    reads.push_back(r);
  }
  return reads;
}

TEST(GameMouse, GivesThePointersPlaceAndTheButtonsHeld) {
  const std::vector<Read> reads = Play("move 100 50\nidle 2\npress left\nidle 2\nrelease left\npress right\nidle 2\n", 12);
  EXPECT_EQ(reads.back().x, 100);
  EXPECT_EQ(reads.back().y, 50);
  EXPECT_EQ(reads.back().buttons, kVekMouseRight);
  bool leftHeld = false;
  for (const Read& r : reads) leftHeld = leftHeld || r.buttons == kVekMouseLeft;
  EXPECT_TRUE(leftHeld);
  VekClose();
}

TEST(GameMouse, EachClickIsToldOnceEvenWhenShorterThanAFrame) {
  Play("move 10 10\npress left\nrelease left\nidle 2\n", 6);
  EXPECT_TRUE(VekMouseClicked(kVekMouseLeft));
  EXPECT_FALSE(VekMouseClicked(kVekMouseLeft));
  EXPECT_FALSE(VekMouseClicked(kVekMouseRight));
  VekClose();
  // A new machine forgets a click nobody asked for.
  Play("press middle\nidle 1\n", 3);
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);
  EXPECT_FALSE(VekMouseClicked(kVekMouseMiddle));
}

}  // namespace
