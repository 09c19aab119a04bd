/*
 * Checks the star field by itself on a cleared page. Init fills the stars layer by layer at random
 * places, and Step draws each star where it stands before moving it left, giving it a new row when
 * it wraps. Most tests read the star records directly, and the step test also reads page 1.
 */
#include "showcase/star_field.h"

#include <gtest/gtest.h>

#include "page_fixture.h"
#include "platform/clock.h"

namespace showcase_test {
namespace {

class StarFieldTest : public PageTest {};

TEST_F(StarFieldTest, InitFillsLayerAfterLayerInsideThePage) {
  static StarField field;
  field.Init(3, 650);
  ASSERT_EQ(field.Count, 1950);
  for (int i = 0; i < field.Count; ++i) {
    const Star& star = field.Stars[static_cast<size_t>(i)];
    // Stars 0 to 649 are layer 1, 650 to 1299 layer 2 and the rest layer 3.
    ASSERT_EQ(star.Layer, 1 + i / 650) << "star " << i;
    ASSERT_GE(star.X, 0);
    ASSERT_LT(star.X, 320);
    ASSERT_GE(star.Y, 0);
    ASSERT_LT(star.Y, 200);
  }
}

TEST_F(StarFieldTest, InitDrawsEachStarsColumnBeforeItsRow) {
  static StarField field;
  // Seeding again below with the same number replays Init's draws.
  pc::RandSeed(99);
  field.Init(2, 3);
  pc::RandSeed(99);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const int x = pc::Random(320);
    const int y = pc::Random(200);
    EXPECT_EQ(field.Stars[i].X, x);
    EXPECT_EQ(field.Stars[i].Y, y);
  }
}

TEST_F(StarFieldTest, InitStopsAtCapacity) {
  static StarField field;
  // 3 x 700 = 2100 stars are more than fit, so the third layer is cut short.
  field.Init(3, 700);
  EXPECT_EQ(field.Count, kStarCapacity);
  EXPECT_EQ(field.Stars[kStarCapacity - 1].Layer, 3);
}

struct MoveCase {
  int16_t layer, x;
  int16_t next_x;
  bool wraps;
};

TEST_F(StarFieldTest, StepDrawsThenMovesAndWrapsAtTheLeftEdge) {
  // A star moves 4 - layer columns. Layer 1 goes from 3 to 0 and stays, but from 2 it reaches -1
  // and wraps to 319.
  const MoveCase cases[] = {
      {1, 3, 0, false},   {1, 2, 319, true}, {1, 0, 317, true}, {2, 2, 0, false},
      {2, 1, 319, true},  {2, 0, 318, true}, {3, 1, 0, false},  {3, 0, 319, true},
      {3, 319, 318, false},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "layer " << c.layer << " at column " << c.x);
    VekClear(0);
    StarField field;
    field.Count = 1;
    field.Stars[0] = {c.x, 77, c.layer};
    field.Step();
    // The pixel is at the old column, which shows that drawing comes before moving.
    EXPECT_EQ(Pixel(c.x, 77), 15 + c.layer);
    EXPECT_EQ(field.Stars[0].X, c.next_x);
    if (c.wraps) {
      EXPECT_GE(field.Stars[0].Y, 0);
      EXPECT_LT(field.Stars[0].Y, 200);
    } else {
      EXPECT_EQ(field.Stars[0].Y, 77);
    }
  }
}

TEST_F(StarFieldTest, WrappedStarsGetNewRows) {
  // A row drawn anew for every wrap: of 200 stars wrapping from the same row,
  // most land elsewhere.
  StarField field;
  field.Count = 200;
  const auto count = static_cast<size_t>(field.Count);
  // At column 0 a star of any layer wraps on its next step.
  for (size_t i = 0; i < count; ++i) field.Stars[i] = {0, 77, 1};
  field.Step();
  int moved = 0;
  for (size_t i = 0; i < count; ++i) moved += field.Stars[i].Y != 77 ? 1 : 0;
  // A new row is 77 again once in 200 draws, so about 199 stars should move.
  EXPECT_GT(moved, 190);
}

TEST_F(StarFieldTest, StarsStayOnThePageFrameAfterFrame) {
  static StarField field;
  field.Init(3, 650);
  // In 400 frames even layer 3, at one column a frame, crosses the whole page and wraps.
  for (int frame = 0; frame < 400; ++frame) field.Step();
  for (size_t i = 0; i < static_cast<size_t>(field.Count); ++i) {
    const Star& star = field.Stars[i];
    ASSERT_TRUE(star.X >= 0 && star.X < 320 && star.Y >= 0 && star.Y < 200) << "star " << i;
  }
}

}  // namespace
}  // namespace showcase_test
