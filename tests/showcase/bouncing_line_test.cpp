/*
 * Checks a moving line that keeps a trail of ten positions, index 0 being the newest. Most tests
 * set the public fields by hand, call Step once or twice, and look at the fields or at the pixels
 * it drew. Where random values matter, the generator is seeded, the line is run, and the same seed
 * is set again so that the test can draw the expected values itself. That makes the number and
 * order of the draws part of what is checked.
 */
#include "showcase/bouncing_line.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "page_fixture.h"
#include "platform/clock.h"

namespace showcase_test {
namespace {

class BouncingLineTest : public PageTest {};

TEST_F(BouncingLineTest, InitPlacesTheWholeTrailAndNeverStandsStill) {
  std::set<int> velocities;
  for (int n = 0; n < 200; ++n) {
    BouncingLine line;
    line.Init(40);
    ASSERT_EQ(line.Colour, 40);
    for (size_t i = 1; i < kTrailLength; ++i) {
      ASSERT_EQ(line.X1[i], line.X1[0]);
      ASSERT_EQ(line.Y1[i], line.Y1[0]);
      ASSERT_EQ(line.X2[i], line.X2[0]);
      ASSERT_EQ(line.Y2[i], line.Y2[0]);
    }
    ASSERT_TRUE(line.X1[0] >= 0 && line.X1[0] < 320 && line.Y1[0] >= 0 && line.Y1[0] < 200);
    ASSERT_TRUE(line.X2[0] >= 0 && line.X2[0] < 320 && line.Y2[0] >= 0 && line.Y2[0] < 200);
    velocities.insert({line.DX1, line.DY1, line.DX2, line.DY2});
  }
  // Equality checks two things: no velocity was 0, and each of the six allowed values came up
  // somewhere in the 800 drawn.
  EXPECT_EQ(velocities, (std::set<int>{-3, -2, -1, 1, 2, 3}));
}

// The generator's values in the order the line takes them: the first end's
// column and row, the second end's, then DX1, DY1, DX2 and DY2.
TEST_F(BouncingLineTest, InitTakesItsRandomValuesInOrder) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    pc::RandSeed(seed);
    BouncingLine line;
    line.Init(20);
    pc::RandSeed(seed);
    // Declarators in one declaration are initialised from left to right, so the column is drawn
    // before the row. As arguments of one function call the order would not be fixed.
    const int x1 = pc::Random(320), y1 = pc::Random(200);
    const int x2 = pc::Random(320), y2 = pc::Random(200);
    int velocities[4];
    for (int& v : velocities) {
      // The draw gives -3 to 2, and 0 is turned into 3, so the six speeds are equally likely: a
      // draw of 5 gives 2, a draw of 3 gives 0 and so 3.
      v = pc::Random(6) - 3;
      if (v == 0) v = 3;
    }
    EXPECT_EQ((std::array<int, 4>{line.X1[9], line.Y1[9], line.X2[9], line.Y2[9]}),
              (std::array<int, 4>{x1, y1, x2, y2}));
    EXPECT_EQ((std::array<int, 4>{line.DX1, line.DY1, line.DX2, line.DY2}),
              (std::array<int, 4>{velocities[0], velocities[1], velocities[2], velocities[3]}));
  }
}

// With every end outside at once, the new velocities are drawn for X1, X2,
// Y1 and Y2 in that order.
TEST_F(BouncingLineTest, BouncesDrawTheirVelocitiesInOrder) {
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    BouncingLine line;
    // A step moves by twice the velocity, so these starts put all four outside at once: 1 - 2 =
    // -1, 318 + 2 = 320, 198 + 2 = 200 and 1 - 2 = -1.
    line.X1.fill(1);
    line.X2.fill(318);
    line.Y1.fill(198);
    line.Y2.fill(1);
    line.DX1 = -1;
    line.DX2 = 1;
    line.DY1 = 1;
    line.DY2 = -1;
    pc::RandSeed(seed);
    line.Step();
    pc::RandSeed(seed);
    // An end past the left or top edge draws 1 to 3, one past the right or bottom draws -3 to -1,
    // so the new velocity points back to the screen.
    const int dx1 = pc::Random(3) + 1;
    const int dx2 = pc::Random(3) - 3;
    const int dy1 = pc::Random(3) - 3;
    const int dy2 = pc::Random(3) + 1;
    EXPECT_EQ((std::array<int, 4>{line.DX1, line.DX2, line.DY1, line.DY2}),
              (std::array<int, 4>{dx1, dx2, dy1, dy2}));
  }
}

// Ten horizontal lines ten rows apart, all moving down by 2 a frame.
BouncingLine Ladder() {
  BouncingLine line;
  for (size_t n = 0; n < kTrailLength; ++n) {
    line.X1[n] = 10;
    line.X2[n] = 100;
    line.Y1[n] = line.Y2[n] = static_cast<int16_t>(10 + 10 * n);
  }
  line.DX1 = line.DX2 = line.DY1 = line.DY2 = 1;
  line.Colour = 30;
  return line;
}

TEST_F(BouncingLineTest, StepShiftsTheTrailMovesTheNewestAndDarkensWithAge) {
  BouncingLine line = Ladder();
  line.Step();
  EXPECT_EQ(line.X1[0], 12);
  EXPECT_EQ(line.X2[0], 102);
  EXPECT_EQ(line.Y1[0], 12);
  EXPECT_EQ(line.Y2[0], 12);
  EXPECT_EQ(Pixel(50, 12), 30) << "newest line, brightest entry";
  for (int n = 1; n < kTrailLength; ++n) {
    // Each position moves one place down the trail: entry 1 now holds row 10, where the newest
    // was, and entry 9 holds row 90. The colour rises by one with each place, from 30 to 39.
    EXPECT_EQ(line.Y1[static_cast<size_t>(n)], 10 + 10 * (n - 1));
    EXPECT_EQ(Pixel(50, 10 + 10 * (n - 1)), 30 + n) << "entry " << n + 1;
  }
  EXPECT_EQ(Pixel(50, 100), 0) << "the oldest position is dropped";
}

TEST_F(BouncingLineTest, NewestPositionIsDrawnLast) {
  // All ten positions on row 40; the newest shrinks inwards by 2 on each
  // side, so only the older lines reach column 10.
  BouncingLine line;
  line.X1.fill(10);
  line.X2.fill(100);
  line.Y1.fill(40);
  line.Y2.fill(40);
  line.DX1 = 1;
  line.DX2 = -1;
  line.DY1 = line.DY2 = 0;  // rows held still for this test
  line.Colour = 60;
  line.Step();
  // The newest line now spans columns 12 to 98. Column 55 is covered by all ten and shows the
  // newest colour; column 10 is covered by the nine older ones and shows 61, the youngest of them,
  // so drawing goes from oldest to newest.
  EXPECT_EQ(Pixel(55, 40), 60);
  EXPECT_EQ(Pixel(10, 40), 61);
}

using Coordinate = std::array<int16_t, kTrailLength> BouncingLine::*;
using Velocity = int16_t BouncingLine::*;

// The member pointers let one loop test X1, X2, Y1 and Y2 alike. A step adds twice the speed to
// start: 2 with speed -3 lands on -4, past the edge, while 2 with speed -1 lands on 0, which is
// still inside.
struct BounceCase {
  const char* name;
  Coordinate position;
  Velocity velocity;
  int16_t start, speed;
  int direction;  // sign of the velocity after the step; 0: unchanged
};

TEST_F(BouncingLineTest, AnEndPastAnEdgeTurnsBackFromTheNextFrame) {
  const BounceCase cases[] = {
      {"X1 past the left edge", &BouncingLine::X1, &BouncingLine::DX1, 2, -3, +1},
      {"X1 past the right edge", &BouncingLine::X1, &BouncingLine::DX1, 318, 1, -1},
      {"X2 past the left edge", &BouncingLine::X2, &BouncingLine::DX2, 1, -1, +1},
      {"X2 past the right edge", &BouncingLine::X2, &BouncingLine::DX2, 316, 3, -1},
      {"Y1 past the top", &BouncingLine::Y1, &BouncingLine::DY1, 3, -2, +1},
      {"Y1 past the bottom", &BouncingLine::Y1, &BouncingLine::DY1, 198, 1, -1},
      {"Y2 past the top", &BouncingLine::Y2, &BouncingLine::DY2, 0, -1, +1},
      {"Y2 past the bottom", &BouncingLine::Y2, &BouncingLine::DY2, 195, 3, -1},
      {"X1 onto column 0", &BouncingLine::X1, &BouncingLine::DX1, 2, -1, 0},
      {"X2 onto column 319", &BouncingLine::X2, &BouncingLine::DX2, 317, 1, 0},
      {"Y1 onto row 199", &BouncingLine::Y1, &BouncingLine::DY1, 197, 1, 0},
  };
  for (const BounceCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int> turned;
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      pc::RandSeed(seed);
      BouncingLine line;
      line.X1.fill(160);
      line.X2.fill(170);
      line.Y1.fill(100);
      line.Y2.fill(110);
      (line.*c.position).fill(c.start);
      line.*c.velocity = c.speed;
      line.Colour = 20;

      line.Step();
      const int16_t outside = (line.*c.position)[0];
      ASSERT_EQ(outside, c.start + 2 * c.speed) << "ends are not pulled back";
      // Copied before the second step, which may draw again: from -4 a velocity of 1 only reaches
      // -2, still outside.
      const int16_t velocity = line.*c.velocity;
      if (c.direction == 0) {
        ASSERT_EQ(velocity, c.speed);
        // These cases leave the set empty, and neither check after the loop applies to them.
        continue;
      }
      turned.insert(velocity);
      line.Step();
      ASSERT_EQ((line.*c.position)[0], outside + 2 * velocity);
      // The position outside the screen stays in the trail as it was, now one place older.
      ASSERT_EQ((line.*c.position)[1], outside);
    }
    if (c.direction > 0) {
      // The 30 seeds together must produce all three speeds, not just the right sign.
      EXPECT_EQ(turned, (std::set<int>{1, 2, 3}));
    } else if (c.direction < 0) {
      EXPECT_EQ(turned, (std::set<int>{-3, -2, -1}));
    }
  }
}

TEST_F(BouncingLineTest, NothingIsDrawnOutsideTheClipRectangle) {
  VekSetClip(50, 50, 150, 150);
  BouncingLine line;
  // The trail runs from (0, 0) to (300, 180) and so crosses the rectangle: at column 100 it is on
  // row 60.
  line.X1.fill(0);
  line.X2.fill(300);
  line.Y1.fill(0);
  line.Y2.fill(180);
  line.Colour = 80;
  line.Step();
  for (int y = 0; y < 200; ++y) {
    for (int x = 0; x < 320; ++x) {
      // Columns and rows 50 and 150 themselves count as inside.
      if (x < 50 || x > 150 || y < 50 || y > 150) {
        ASSERT_EQ(Pixel(x, y), 0) << x << ", " << y;
      }
    }
  }
  int inside = 0;
  for (int y = 50; y <= 150; ++y) {
    for (int x = 50; x <= 150; ++x) inside += Pixel(x, y) != 0 ? 1 : 0;
  }
  // Without this a step that drew nothing at all would pass the check above.
  EXPECT_GT(inside, 0);
}

}  // namespace
}  // namespace showcase_test
