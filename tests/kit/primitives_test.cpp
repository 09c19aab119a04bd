// The clip rectangle and the straight-run primitives, at every edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

using kit_test::DrawingTest;
using Points = std::vector<std::pair<int, int>>;

// Both corners belong to the rectangle. As a drawing's input the corners may come in any order,
// but Covered needs them sorted and yields no pixels for a reversed pair.
struct Rect {
  int x1, y1, x2, y2;
};

// The pixels of some inclusive rectangles, in page order (row by row).
Points Covered(std::initializer_list<Rect> rects) {
  // Keyed by row first, so the set sorts into page order, the order InkedPixels is compared in,
  // and a pixel shared by several rectangles is kept once.
  std::set<std::pair<int, int>> byRow;
  for (const Rect& r : rects) {
    for (int y = r.y1; y <= r.y2; ++y) {
      for (int x = r.x1; x <= r.x2; ++x) byRow.insert({y, x});
    }
  }
  Points points;
  for (const auto& [y, x] : byRow) points.emplace_back(x, y);
  return points;
}

// The outline of the rectangle (x1, y1)..(x2, y2) with x1 <= x2, y1 <= y2.
Points Outline(int x1, int y1, int x2, int y2) {
  // Each of the four runs includes its corners, and Covered drops the repeats. For 10,20 to 30,40
  // that is 4 runs of 21 pixels less 4 shared corners: 80 pixels.
  return Covered({{x1, y1, x2, y1}, {x1, y2, x2, y2}, {x1, y1, x1, y2}, {x2, y1, x2, y2}});
}

constexpr const char* kClipMessage = "Illegal clipping rectangle defined in VekSetClip.";

using PrimitivesTest = DrawingTest;

TEST(VekSetClip, RefusesRectanglesOffThePageOrTooThin) {
  // In turn: one column wide, right edge at 320, left edge at -1, bottom edge at 200, one row
  // high, left and right reversed, top edge at -1. The page's last column is 319 and its last row
  // 199.
  const Rect refused[] = {{0, 0, 0, 199},   {0, 0, 320, 199}, {-1, 0, 319, 199},
                          {10, 10, 319, 200}, {10, 20, 30, 20}, {30, 10, 20, 40},
                          {0, -1, 319, 199}};
  for (const Rect& r : refused) {
    SCOPED_TRACE(testing::Message() << r.x1 << "," << r.y1 << "," << r.x2 << "," << r.y2);
    kit_test::PowerOnHeadless();
    ASSERT_TRUE(VekOpen(1));
    kit_test::ExpectFatal(
        [&] {
          VekSetClip(static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1),
                     static_cast<int16_t>(r.x2), static_cast<int16_t>(r.y2));
        },
        "Programming error occured", kClipMessage);
  }
}

TEST_F(PrimitivesTest, SetClipAcceptsTheWholePageAndTwoByTwo) {
  VekSetClip(0, 0, 319, 199);
  // The smallest rectangle allowed, in the page's last corner: x2 and y2 must each be at least one
  // more than x1 and y1.
  VekSetClip(318, 198, 319, 199);
  EXPECT_EQ((std::vector<int>{ClipX1, ClipY1, ClipX2, ClipY2}),
            (std::vector<int>{318, 198, 319, 199}));
}

// One table for every primitive: a clip rectangle, the drawing, and the
// pixels it must ink (all in colour 7 here; colours are checked below).
TEST_F(PrimitivesTest, EachPrimitiveInksExactlyItsClippedPixels) {
  struct Case {
    const char* what;
    Rect clip;
    std::function<void()> draw;
    Points expected;
  };
  const Rect page{0, 0, 319, 199};
  const Rect small{10, 10, 20, 20};
  // VekHLine takes x1, x2, y and VekVLine takes y1, y2, x, so VekVLine(9, 4, 2, 7) is column 2,
  // rows 4 to 9. Clipping cuts edges away and never moves them: the box 15,15 to 25,25 under the
  // small clip keeps only its top and left runs up to 20, and a box wholly around the clip inks
  // nothing.
  const Case cases[] = {
      {"pixel on the clip corner", small, [] { VekPutPixel(20, 20, 7); }, Covered({{20, 20, 20, 20}})},
      {"pixel right of the clip", small, [] { VekPutPixel(21, 20, 7); }, {}},
      {"pixel left of the clip", small, [] { VekPutPixel(9, 15, 7); }, {}},
      {"pixel far off the page", page, [] { VekPutPixel(-32768, 32767, 7); }, {}},
      {"hline given backwards", page, [] { VekHLine(10, 5, 3, 7); }, Covered({{5, 3, 10, 3}})},
      {"hline of one pixel", page, [] { VekHLine(7, 7, 3, 7); }, Covered({{7, 3, 7, 3}})},
      {"hline across the page", page, [] { VekHLine(-50, 500, 199, 7); }, Covered({{0, 199, 319, 199}})},
      {"hline cut on both sides", small, [] { VekHLine(0, 300, 15, 7); }, Covered({{10, 15, 20, 15}})},
      {"hline left of the clip", small, [] { VekHLine(0, 9, 15, 7); }, {}},
      {"hline right of the clip", small, [] { VekHLine(21, 40, 15, 7); }, {}},
      {"hline above the clip", small, [] { VekHLine(0, 40, 9, 7); }, {}},
      {"hline below the clip", small, [] { VekHLine(0, 40, 21, 7); }, {}},
      {"vline given backwards", page, [] { VekVLine(9, 4, 2, 7); }, Covered({{2, 4, 2, 9}})},
      {"vline down the page", page, [] { VekVLine(-300, 300, 319, 7); }, Covered({{319, 0, 319, 199}})},
      {"vline cut on both ends", small, [] { VekVLine(-5, 100, 10, 7); }, Covered({{10, 10, 10, 20}})},
      {"vline above the clip", small, [] { VekVLine(0, 9, 15, 7); }, {}},
      {"vline below the clip", small, [] { VekVLine(21, 90, 15, 7); }, {}},
      {"vline left of the clip", small, [] { VekVLine(0, 40, 9, 7); }, {}},
      {"vline right of the clip", small, [] { VekVLine(0, 40, 21, 7); }, {}},
      {"box", page, [] { VekBox(10, 20, 30, 40, 7); }, Outline(10, 20, 30, 40)},
      {"box given backwards", page, [] { VekBox(30, 40, 10, 20, 7); }, Outline(10, 20, 30, 40)},
      {"box around the clip", small, [] { VekBox(5, 5, 25, 25, 7); }, {}},
      {"box across the clip edges", small, [] { VekBox(15, 15, 25, 25, 7); },
       Covered({{15, 15, 20, 15}, {15, 15, 15, 20}})},
      {"box off every page edge", page, [] { VekBox(-1, -1, 320, 200, 7); }, {}},
      {"box on the page edges", page, [] { VekBox(0, 0, 319, 199, 7); }, Outline(0, 0, 319, 199)},
      {"filled box cut by the clip", small, [] { VekFilledBox(0, 0, 15, 15, 7, 7); },
       Covered({{10, 10, 15, 15}})},
      {"filled box upside down", page, [] { VekFilledBox(10, 40, 30, 20, 7, 7); },
       Outline(10, 20, 30, 40)},
      {"filled box far off the page", page, [] { VekFilledBox(-32768, -32768, 32767, -1, 7, 7); },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VekSetClip(0, 0, 319, 199);
    // Page 0 colour everywhere, so nothing inked by the case before counts. The case's own clip
    // comes last, as the drawing must run under it.
    VekClear(0);
    VekSetClip(static_cast<int16_t>(c.clip.x1), static_cast<int16_t>(c.clip.y1),
               static_cast<int16_t>(c.clip.x2), static_cast<int16_t>(c.clip.y2));
    c.draw();
    EXPECT_EQ(InkedPixels(), c.expected);
  }
}

// A clip rectangle of unequal sides and margins, so that a column bound
// taken for a row bound (or the other way round) shows. Each primitive,
// drawn over the whole page and beyond, must ink exactly the clip rectangle.
TEST_F(PrimitivesTest, EveryPrimitiveStopsAtEachEdgeOfAnUnevenClip) {
  struct Case {
    const char* what;
    std::function<void()> cover;
  };
  const Case cases[] = {
      {"pixels", [] {
         // Goes two pixels past every page edge, so the loop meets coordinates that are off the
         // page as well as ones merely outside the clip.
         for (int y = -2; y < 202; ++y) {
           for (int x = -2; x < 322; ++x) VekPutPixel(static_cast<int16_t>(x), static_cast<int16_t>(y), 7);
         }
       }},
      {"hlines", [] {
         for (int y = -2; y < 202; ++y) VekHLine(-40, 400, static_cast<int16_t>(y), 7);
       }},
      {"vlines", [] {
         for (int x = -2; x < 322; ++x) VekVLine(-40, 400, static_cast<int16_t>(x), 7);
       }},
      {"shallow lines", [] {
         // 1 row over 340 columns: the slope truncates to 0, so each is a row.
         for (int y = -2; y < 202; ++y) {
           VekLine(-10, static_cast<int16_t>(y), 330, static_cast<int16_t>(y + 1), 7);
         }
       }},
      {"steep lines", [] {
         // 1 column over 220 rows: the slope truncates to 0 here too, so each line keeps to its
         // column and the neighbouring starts leave no gap inside the clip.
         for (int x = -2; x < 322; ++x) {
           VekLine(static_cast<int16_t>(x), -10, static_cast<int16_t>(x + 1), 210, 7);
         }
       }},
      {"filled box", [] { VekFilledBox(-50, -60, 400, 300, 7, 7); }},
      {"nested boxes", [] {
         // A pixel lies on the box whose i is its distance to the nearest page edge, min(x, 319 -
         // x, y, 199 - y). That is at most 99, so the first hundred boxes already cover the page;
         // 50,70 is on box 50. From i = 100 the rows come reversed, and from 160 the columns too.
         // The second call draws the same box with its rows the other way round.
         for (int i = 0; i < 200; ++i) {
           VekBox(static_cast<int16_t>(i), static_cast<int16_t>(i), static_cast<int16_t>(319 - i),
                  static_cast<int16_t>(199 - i), 7);
           VekBox(static_cast<int16_t>(i), static_cast<int16_t>(199 - i),
                  static_cast<int16_t>(319 - i), static_cast<int16_t>(i), 7);
         }
       }},
  };
  // One clip is wide and flat, 171 by 31 pixels, the other narrow and tall, 37 by 78.
  const Rect clips[] = {{30, 60, 200, 90}, {5, 120, 41, 197}};
  for (const Rect& clip : clips) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.what << " in " << clip.x1 << "," << clip.y1 << " to "
                                      << clip.x2 << "," << clip.y2);
      VekSetClip(0, 0, 319, 199);
      VekClear(0);
      VekSetClip(static_cast<int16_t>(clip.x1), static_cast<int16_t>(clip.y1),
                 static_cast<int16_t>(clip.x2), static_cast<int16_t>(clip.y2));
      c.cover();
      // The comparison works both ways: a missing pixel means an edge cut too early, an extra one
      // means ink outside the clip.
      EXPECT_EQ(InkedPixels(), Covered({clip}));
    }
  }
}

TEST_F(PrimitivesTest, FilledBoxHasItsFillInsideAOnePixelOutline) {
  // The second rectangle has left and right exchanged but its rows in order, and must give the
  // same box, fill included.
  for (const Rect r : {Rect{10, 20, 30, 40}, Rect{30, 20, 10, 40}}) {
    VekClear(0);
    VekFilledBox(static_cast<int16_t>(r.x1), static_cast<int16_t>(r.y1),
                 static_cast<int16_t>(r.x2), static_cast<int16_t>(r.y2), 15, 4);
    EXPECT_EQ(InkedPixels(), Covered({{10, 20, 30, 40}}));
    for (const auto& [x, y] : Outline(10, 20, 30, 40)) ASSERT_EQ(Pixel(x, y), 15) << x << "," << y;
    // The interior starts one pixel in from each side: 11..29 by 21..39 within 10..30 by 20..40.
    for (const auto& [x, y] : Covered({{11, 21, 29, 39}})) ASSERT_EQ(Pixel(x, y), 4) << x << "," << y;
  }
}

// Filled boxes in every position against the clip rectangle, corners given
// in any order: each page is compared whole with the box's own definition
// (the rows y1..y2 filled, then the outline over them), all under the clip.
TEST_F(PrimitivesTest, FilledBoxMatchesItsDefinitionUnderAnyClip) {
  // Three different colours, so a pixel left alone, filled or outlined by mistake can't pass for
  // the right one.
  constexpr uint8_t kOutline = 15, kFill = 4, kBackground = 9;
  const Rect clips[] = {{0, 0, 319, 199}, {30, 60, 200, 90}, {5, 120, 41, 197}};
  // Many of the values sit just before, on and just after a clip edge (5, 30 and 200 here; 60, 90
  // and 197 in the rows), and others lie off the page. The moduli 14 and 13 below are the lengths
  // of these two tables and must follow them.
  const int xs[] = {-40, 0, 4, 5, 6, 29, 30, 31, 120, 199, 200, 201, 319, 360};
  const int ys[] = {-7, 0, 59, 60, 61, 89, 90, 91, 121, 196, 197, 199, 230};
  std::vector<uint8_t> expected(kPageSize);
  for (const Rect& clip : clips) {
    for (int i = 0; i < 600; ++i) {
      // A fixed walk over the corner values, so every run tests the same boxes.
      const int x1 = xs[(i * 7) % 14], x2 = xs[(i * 11 + 3) % 14];
      // For i = 1 the corners are x1 = xs[7] = 31, x2 = xs[0] = -40, y1 = ys[5] = 89 and y2 =
      // ys[4] = 61: a box given backwards both ways and reaching off the page.
      const int y1 = ys[(i * 5) % 13], y2 = ys[(i * 3 + 1) % 13];
      VekSetClip(0, 0, 319, 199);
      VekClear(kBackground);
      VekSetClip(static_cast<int16_t>(clip.x1), static_cast<int16_t>(clip.y1),
                 static_cast<int16_t>(clip.x2), static_cast<int16_t>(clip.y2));
      VekFilledBox(static_cast<int16_t>(x1), static_cast<int16_t>(y1), static_cast<int16_t>(x2),
                   static_cast<int16_t>(y2), kOutline, kFill);
      // The sorted values serve the outline and the width of the fill. The fill's rows use y1 and
      // y2 as given, because their order matters there.
      const int left = std::min(x1, x2), right = std::max(x1, x2);
      const int top = std::min(y1, y2), bottom = std::max(y1, y2);
      // The definition row by row, each run of one colour laid as one span
      // (the test build is unoptimised: a test of every pixel would take
      // seconds).
      std::memset(expected.data(), kBackground, expected.size());
      // Lays columns from..to of row y, cut to the clip. Under the clip 30..200, a run from -40 to
      // 31 becomes 30..31, two bytes.
      const auto span = [&](int y, int from, int to, uint8_t colour) {
        from = std::max(from, clip.x1);
        to = std::min(to, clip.x2);
        // This has to come before the memset. The outline's rows arrive unclamped, -7 or 230 for
        // instance, and would write outside the page; an empty run would make a negative length
        // that turns huge as size_t.
        if (y < clip.y1 || y > clip.y2 || from > to) return;
        std::memset(expected.data() + y * 320 + from, colour, static_cast<size_t>(to - from + 1));
      };
      // With y1 below y2 on the page, as in 89 to 61, the loop doesn't run and the box is an
      // outline without fill. Exchanged columns don't have this effect, since left and right are
      // sorted.
      for (int y = std::max(y1, 0); y <= std::min(y2, 199); ++y) span(y, left, right, kFill);
      // Laid after the fill, so the outline wins where the two overlap.
      for (int y : {y1, y2}) span(y, left, right, kOutline);
      // The sides run from top to bottom whichever way the rows were given, one pixel per row and
      // side.
      for (int y = std::max(top, 0); y <= std::min(bottom, 199); ++y) {
        for (int x : {x1, x2}) span(y, x, x, kOutline);
      }
      // The whole page is compared at once, and the differing pixel is searched for only after a
      // failure. The mismatch is then sure to be inside the page, so both iterators can be read.
      if (std::memcmp(CurrentPageBase, expected.data(), kPageSize) != 0) {
        const auto [drawn, wanted] =
            std::mismatch(CurrentPageBase, CurrentPageBase + kPageSize, expected.begin());
        // Rows are 320 bytes long, so the offset's remainder is the column and its quotient the
        // row.
        const auto at = drawn - CurrentPageBase;
        FAIL() << "box " << x1 << "," << y1 << " to " << x2 << "," << y2 << " in clip " << clip.x1
               << "," << clip.y1 << " to " << clip.x2 << "," << clip.y2 << ": pixel " << at % 320
               << "," << at / 320 << " is " << int{*drawn} << ", not " << int{*wanted};
      }
    }
  }
}

TEST_F(PrimitivesTest, ClearFillsTheWholePageWhateverTheClip) {
  // Only four pixels are inside this clip; a clear that obeyed it would leave the rest of the page
  // as it was.
  VekSetClip(100, 100, 101, 101);
  VekClear(0xA5);
  EXPECT_TRUE(std::all_of(CurrentPageBase, CurrentPageBase + kPageSize,
                          [](uint8_t p) { return p == 0xA5; }));
}

TEST_F(PrimitivesTest, DrawingGoesToTheSelectedPageOnly) {
  // Page 2 is emptied first, so ink found there later can only come from the line drawn while page
  // 1 was selected.
  VekSelPage(2);
  VekClear(0);
  VekSelPage(1);
  VekHLine(0, 319, 0, 3);
  VekSelPage(2);
  EXPECT_EQ(InkedPixels(), Points{});
  // The last pixel of row 0 on page 1 proves the line was drawn at all; an empty page 2 alone
  // wouldn't.
  EXPECT_EQ(Pages[1][319], 3);
}

}  // namespace
