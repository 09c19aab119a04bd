// The game pad as DOS games read it: the one-shots of port 201h timed by
// counting reads, its button bits, the BIOS joystick service, and the kit's
// view on top, all fed by the input script.
#include <gtest/gtest.h>

#include <string>

#include "kit/joystick.h"
#include "platform/console.h"
#include "platform/game_port.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

// Powers on headless and plays the script through, a tick a key test.
void Play(const std::string& script) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.script_text = script;
  pc::PowerOn(config);
  while (!pc::InputEnded()) pc::console::KeyPressed();
}

// How many reads of 201h after a write the axis' bit stays 1, as a DOS
// game's loop counts them (each read is a microsecond of machine time).
int CountAxis(int axis) {
  pc::OutPortB(pc::kGamePort, 0);
  int count = 0;
  while ((pc::InPortB(pc::kGamePort) & (1 << axis)) != 0 && count < 5000) ++count;
  return count;
}

TEST(GamePort, EachAxisOneShotRunsAsLongAsItsStickIsFar) {
  struct Case {
    int value;
    int micros;  // 24 + 11 per kilo-ohm, 0..100 kilo-ohms
  };
  const Case cases[] = {{-32768, 24}, {0, 574}, {32767, 1124}, {-16384, 299}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    for (int axis = 0; axis < 4; ++axis) {
      Play("axis " + std::to_string(axis) + " " + std::to_string(c.value) + "\n");
      EXPECT_NEAR(CountAxis(axis), c.micros, 2) << "axis " << axis;
    }
  }
}

TEST(GamePort, ButtonsReadZeroWhileHeldAndTheDpadDrivesTheLeftStick) {
  Play("paddown a\npaddown y\n");
  EXPECT_EQ(pc::InPortB(pc::kGamePort) & 0xF0, 0x60);  // A (bit 4) and Y (bit 7) down
  Play("paddown a\npaddown y\npadup a\n");
  EXPECT_EQ(pc::InPortB(pc::kGamePort) & 0xF0, 0x70);
  Play("paddown left\n");
  EXPECT_NEAR(CountAxis(0), 24, 2);
  Play("axis 1 32767\npaddown up\n");
  EXPECT_NEAR(CountAxis(1), 24, 2);
}

TEST(GamePort, TheBiosServiceGivesButtonsAndAxes) {
  Play("paddown b\naxis 0 -32768\naxis 1 32767\naxis 3 -16384\n");
  pc::JoystickRegisters regs;
  regs.AX = 0x8400;
  regs.DX = 0;
  pc::JoystickInterrupt(regs);
  EXPECT_EQ(regs.AX & 0xF0, 0xD0);  // B (bit 5) down
  regs.AX = 0x8400;
  regs.DX = 1;
  pc::JoystickInterrupt(regs);
  EXPECT_EQ(regs.AX, 0);
  EXPECT_EQ(regs.BX, 255);
  EXPECT_EQ(regs.CX, 128);
  EXPECT_EQ(regs.DX, 64);
}

TEST(KitPad, HeldButtonsSticksAndATapSeenOnce) {
  Play("paddown x\naxis 2 32767\naxis 3 -32768\naxis 0 -20000\n");
  EXPECT_TRUE(VekPadHeld(pc::PadButton::x));
  EXPECT_FALSE(VekPadHeld(pc::PadButton::a));
  EXPECT_FALSE(VekPadHeld(pc::PadButton::left));  // pushed, but not most of its way
  int x = 0, y = 0;
  VekPadStick(1, x, y);
  EXPECT_EQ(x, 127);
  EXPECT_EQ(y, -128);
  VekPadStick(0, x, y);
  EXPECT_EQ(x, -79);
  EXPECT_EQ(y, 0);

  Play("pad right\n");
  EXPECT_TRUE(VekPadHeld(pc::PadButton::right));
  EXPECT_FALSE(VekPadHeld(pc::PadButton::right));
}

// A read takes only the taps it can show: a frame that reads the stick and
// the d-pad before a button still sees the button's tap, and the other way
// round; a DOS loop timing the one-shots measures a tapped d-pad whole.
TEST(KitPad, ATapIsTakenOnlyByAReadThatShowsIt) {
  Play("pad a\n");
  int x = 0, y = 0;
  VekPadStick(0, x, y);
  EXPECT_FALSE(VekPadHeld(pc::PadButton::right));
  EXPECT_TRUE(VekPadHeld(pc::PadButton::a));
  EXPECT_FALSE(VekPadHeld(pc::PadButton::a));

  Play("pad right\n");
  EXPECT_FALSE(VekPadHeld(pc::PadButton::a));
  EXPECT_TRUE(VekPadHeld(pc::PadButton::right));

  Play("pad right\n");
  EXPECT_NEAR(CountAxis(0), 1124, 2);
  EXPECT_NEAR(CountAxis(0), 574, 2);

  Play("pad b\n");
  EXPECT_NEAR(CountAxis(0), 574, 2);
  EXPECT_FALSE(VekPadHeld(pc::PadButton::b));  // the port's reads showed it
}

}  // namespace
