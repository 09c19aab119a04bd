#include <gtest/gtest.h>

#include "headless.h"
#include "platform/console.h"
#include "platform/mouse.h"

namespace {

pc::MouseRegisters Call(uint16_t function) {
  pc::MouseRegisters regs;
  regs.AX = function;
  pc::MouseInterrupt(regs);
  return regs;
}

struct Motion {
  int dx;
  int dy;
};

Motion ReadMotion() {
  pc::MouseRegisters regs = Call(pc::kMouseMotion);
  return {static_cast<int16_t>(regs.CX), static_cast<int16_t>(regs.DX)};
}

class MouseTest : public ::testing::Test {
 protected:
  void TearDown() override { pc::PowerOff(); }
};

TEST_F(MouseTest, ResetAnswersThatTheDriverIsInstalled) {
  PowerOnHeadless();
  EXPECT_EQ(Call(pc::kMouseReset).AX, 0xFFFF);
}

TEST_F(MouseTest, ResetForgetsThePositionTheMotionAndAClickNotYetRead) {
  // A click and a move land on key tests before the reset; the right
  // button is still held when it comes.
  PowerOnHeadless("move 100 50\npress left\nrelease left\npress right\n");
  for (int i = 0; i < 4; ++i) pc::console::KeyPressed();
  Call(pc::kMouseReset);
  const pc::MouseRegisters status = Call(pc::kMouseButtons);
  EXPECT_EQ(status.BX, 0b010) << "only the button held down";
  EXPECT_EQ(status.CX, 0);
  EXPECT_EQ(status.DX, 0);
  const Motion motion = ReadMotion();
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
}

TEST_F(MouseTest, MoveReportsTheMickeysToReachThePixel) {
  PowerOnHeadless("move 100 50\nmove 90 199\nmove 0 0\n");
  struct Case {
    int dx, dy;
  };
  for (Case expected : {Case{100, 50}, Case{-10, 149}, Case{-90, -199}}) {
    Motion motion = ReadMotion();
    EXPECT_EQ(motion.dx, expected.dx);
    EXPECT_EQ(motion.dy, expected.dy);
  }
}

TEST_F(MouseTest, MickeysAreReportedExactlyAndMoveTheClampedPosition) {
  // From (0, 0), -5 mickeys are reported as such though the pointer stays at
  // the edge; the move after them starts from the edge.
  PowerOnHeadless("mickeys -5 400\nmove 10 10\n");
  Motion first = ReadMotion();
  EXPECT_EQ(first.dx, -5);
  EXPECT_EQ(first.dy, 400);
  Motion second = ReadMotion();
  EXPECT_EQ(second.dx, 10);
  EXPECT_EQ(second.dy, 10 - 199);
}

TEST_F(MouseTest, MotionAccumulatesUntilReadAndReadingClearsIt) {
  // Key-pressed tests are ticks too: moves applied on them add up for the
  // next read of the counters.
  PowerOnHeadless("mickeys 3 4\nmickeys 5 -1\nidle 1\n");
  // Two key tests take the two mickeys steps.
  EXPECT_FALSE(pc::console::KeyPressed());
  EXPECT_FALSE(pc::console::KeyPressed());
  Motion motion = ReadMotion();
  EXPECT_EQ(motion.dx, 8);
  EXPECT_EQ(motion.dy, 3);
  motion = ReadMotion();  // the idle tick
  EXPECT_EQ(motion.dx, 0);
  EXPECT_EQ(motion.dy, 0);
}

TEST_F(MouseTest, ButtonBitsFollowPressAndRelease) {
  PowerOnHeadless("press left\npress middle\nrelease left\npress right\n");
  const uint16_t expected[] = {0b001, 0b101, 0b100, 0b110};
  for (uint16_t bits : expected) {
    ReadMotion();
    EXPECT_EQ(Call(pc::kMouseButtons).BX, bits);
  }
}

TEST_F(MouseTest, AClickBetweenTwoReadsShowsOnceAsDown) {
  // Press and release both land on key tests, before the next button read.
  PowerOnHeadless("press left\nrelease left\n");
  pc::console::KeyPressed();
  pc::console::KeyPressed();
  EXPECT_EQ(Call(pc::kMouseButtons).BX, 0b001);
  EXPECT_EQ(Call(pc::kMouseButtons).BX, 0b000);
}

}  // namespace
