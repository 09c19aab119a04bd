// The kit's hundredths line, pixel for pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

using kit_test::DrawingTest;
using Points = std::vector<std::pair<int, int>>;

// Compares the non-zero pixels that VekLine leaves on a page with lists of expected points.
// InkedPixels reports the page sorted by y, then x, without repeats, so each expected list is
// sorted and stripped of duplicates the same way here before the vectors are compared. Small lines
// are checked against points written out by hand, and random, clipped and far-off lines against
// ClosedForm, which computes each pixel directly. The page must be clear before a line is drawn,
// or older pixels would count as part of it.
Points InPageOrder(Points points) {
  std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
    return std::make_pair(a.second, a.first) < std::make_pair(b.second, b.first);
  });
  points.erase(std::unique(points.begin(), points.end()), points.end());
  return points;
}

Points Row(int y, int x1, int x2) {
  Points points;
  for (int x = x1; x <= x2; ++x) points.emplace_back(x, y);
  return points;
}

Points Column(int x, int y1, int y2) {
  Points points;
  for (int y = y1; y <= y2; ++y) points.emplace_back(x, y);
  return points;
}

// Gives n + 1 points, both ends included; dy is 1 for down and -1 for up.
Points Diagonal(int x1, int y1, int n, int dy) {
  Points points;
  for (int k = 0; k <= n; ++k) points.emplace_back(x1 + k, y1 + k * dy);
  return points;
}

using LineTest = DrawingTest;

TEST_F(LineTest, PlotsTheKitsOwnPixels) {
  struct Case {
    int x1, y1, x2, y2;
    Points expected;
  };
  // A truncated slope can miss the end point: from (0, 0) to (3, 1) it is 33 hundredths, and 3 *
  // 33 = 99 is still short of a full row, so the last pixel is (3, 0). The same line given from
  // its other end must plot the same pixels.
  const Case cases[] = {
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {3, 1, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {0, 0, 4, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {0, 0, 2, 5, {{0, 0}, {0, 1}, {0, 2}, {1, 3}, {1, 4}, {2, 5}}},
      {0, 3, 1, 0, {{0, 3}, {0, 2}, {0, 1}, {0, 0}}},
      {10, 10, 0, 20, Diagonal(0, 20, 10, -1)},
      {5, 5, 15, 15, Diagonal(5, 5, 10, 1)},
      {0, 0, 150, 1, Row(0, 0, 150)},
      {0, 0, 1, 150, Column(0, 0, 150)},
      {-100, 50, 400, 50, Row(50, 0, 319)},
      {100, -40, 100, 400, Column(100, 0, 199)},
      {7, 9, 7, 9, {{7, 9}}},
      // 3 steps down over 10 columns: 30 hundredths a column.
      {0, 0, 10, 3, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 1}, {5, 1}, {6, 1},
                     {7, 2}, {8, 2}, {9, 2}, {10, 3}}},
      // Upwards to the right: the accumulator moves y toward y2.
      // The truncated slope (66) stops it a row short of (6, 2).
      {0, 6, 6, 2, {{0, 6}, {1, 6}, {2, 5}, {3, 5}, {4, 4}, {5, 3}, {6, 3}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    VekClear(0);
    VekLine(static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1), static_cast<int16_t>(c.x2),
            static_cast<int16_t>(c.y2), 7);
    EXPECT_EQ(InkedPixels(), InPageOrder(c.expected));
  }
}

// Pixel k lies k steps along the longer axis and floor(k * step / 100)
// along the shorter one, step being the slope truncated to hundredths.
Points ClosedForm(int x1, int y1, int x2, int y2) {
  // Works from left to right whichever end is given first. Both coordinates are swapped together,
  // so only dy can be negative from here on.
  if (x2 < x1) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const int dx = x2 - x1;
  const int dy = y2 - y1;
  const int toward = dy < 0 ? -1 : 1;
  Points points;
  // The two ends must differ: for a single point dx and dy are both 0, which lands in this branch
  // and divides by zero. A vertical line takes the other branch with step 0.
  if (std::abs(dy) <= dx) {
    // From (0, 6) to (6, 2) the step is 400 / 6 = 66. At k = 6 that gives 396 / 100 = 3 rows, so
    // the line ends at (6, 3).
    const int step = std::abs(dy) * 100 / dx;
    for (int k = 0; k <= dx; ++k) points.emplace_back(x1 + k, y1 + toward * (k * step / 100));
  } else {
    // From (0, 0) to (2, 5) the step is 200 / 5 = 40, so x first moves at k = 3, where 120 / 100 =
    // 1.
    const int step = dx * 100 / std::abs(dy);
    for (int k = 0; k <= std::abs(dy); ++k) points.emplace_back(x1 + k * step / 100, y1 + toward * k);
  }
  return points;
}

TEST_F(LineTest, EveryLineOnThePageFollowsTheClosedForm) {
  // The fixed seed repeats the same lines on each run, so a failure can be reproduced.
  std::mt19937 random(1950);
  std::uniform_int_distribution<int> column(0, 319), row(0, 199);
  for (int i = 0; i < 300; ++i) {
    const int x1 = column(random), y1 = row(random), x2 = column(random), y2 = row(random);
    // Level and upright lines are left to the table above. This also keeps single points away from
    // ClosedForm.
    if (x1 == x2 || y1 == y2) continue;
    SCOPED_TRACE(testing::Message() << x1 << "," << y1 << " to " << x2 << "," << y2);
    VekClear(0);
    VekLine(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
            static_cast<int16_t>(y2), 7);
    ASSERT_EQ(InkedPixels(), InPageOrder(ClosedForm(x1, y1, x2, y2)));
  }
}

TEST_F(LineTest, IsClippedPixelByPixelWithoutMovingThePixels) {
  VekSetClip(10, 10, 20, 20);
  VekLine(0, 0, 40, 30, 7);
  Points inside;
  for (const auto& [x, y] : ClosedForm(0, 0, 40, 30)) {
    // The clip's edges belong to it. With 75 hundredths a column, y reaches 10 at x = 14, so the
    // pixels from (14, 10) to (20, 15) remain.
    if (x >= 10 && x <= 20 && y >= 10 && y <= 20) inside.emplace_back(x, y);
  }
  // With nothing expected, a line that drew nothing would pass.
  ASSERT_FALSE(inside.empty());
  EXPECT_EQ(InkedPixels(), InPageOrder(inside));
}

TEST_F(LineTest, EndpointsFarOffThePageDrawOnlyWhatCrossesIt) {
  // The shorter axis spans far more than 327 pixels: the slope is computed
  // wide, so the line still crosses the page where it should.
  VekLine(-20000, -20000, 20000, 20000, 7);
  EXPECT_EQ(InkedPixels(), InPageOrder(Diagonal(0, 0, 199, 1)));

  VekClear(0);
  // Both spans are 60199, more than 16 bits hold signed. On this line x + y is 199 throughout, so
  // it crosses the page from (0, 199) to (199, 0).
  VekLine(-30000, 30199, 30199, -30000, 7);
  EXPECT_EQ(InkedPixels(), InPageOrder(Diagonal(0, 199, 199, -1)));

  // 800 rows over 2000 columns: 40 hundredths a column, kept exact.
  VekClear(0);
  VekLine(-1000, -400, 1000, 400, 7);
  Points onPage;
  for (const auto& [x, y] : ClosedForm(-1000, -400, 1000, 400)) {
    if (x >= 0 && x <= 319 && y >= 0 && y <= 199) onPage.emplace_back(x, y);
  }
  EXPECT_EQ(onPage.front(), std::make_pair(0, 0));
  // Column 319 is step 1319 from the start: 1319 * 40 / 100 = 527 rows below -400, which is row
  // 127.
  EXPECT_EQ(onPage.back(), std::make_pair(319, 127));
  EXPECT_EQ(InkedPixels(), InPageOrder(onPage));
}

}  // namespace
