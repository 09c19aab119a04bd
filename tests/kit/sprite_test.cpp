// The sprite routines against a model that draws pixel by pixel and clips
// each pixel on its own: clipped at every edge, mirrored at odd sizes,
// through a colour table, and rectangles copied between and within pages.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "kit/sprite.h"
#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

using kit_test::DrawingTest;

struct Image {
  int w, h;
  std::vector<uint8_t> block;
  uint8_t At(int x, int y) const {
    return block[static_cast<size_t>(4 + y * w + x)];
  }
};

// A w x h image with holes of colour 0 and no two pixels of a row alike.
Image Sprite(int w, int h) {
  Image image{w, h, std::vector<uint8_t>(static_cast<size_t>(4 + w * h))};
  image.block[0] = static_cast<uint8_t>(w);
  image.block[2] = static_cast<uint8_t>(h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      image.block[static_cast<size_t>(4 + y * w + x)] = static_cast<uint8_t>(
          (x + 2 * y) % 5 == 0 ? 0 : 1 + (x * 11 + y * 29) % 250);
  return image;
}

struct Clip {
  int16_t x1, y1, x2, y2;
};
constexpr Clip kFull{0, 0, 319, 199};
constexpr Clip kSmall{40, 30, 60, 45};

using Page = std::vector<uint8_t>;

// The page a routine should leave: `before`, with model(x, y, colour)
// saying for each page pixel inside the clip whether and what to draw.
Page Expected(const Page &before, const Clip &clip,
              const std::function<bool(int, int, uint8_t &)> &model) {
  Page page = before;
  for (int y = clip.y1; y <= clip.y2; ++y)
    for (int x = clip.x1; x <= clip.x2; ++x) {
      uint8_t colour = 0;
      if (model(x, y, colour))
        page[static_cast<size_t>(y * 320 + x)] = colour;
    }
  return page;
}

class SpriteTest : public DrawingTest {
protected:
  // The page before each case: a colour no image holds.
  Page Start(const Clip &clip) {
    VekSetClip(0, 0, 319, 199);
    VekClear(0xEE);
    VekSetClip(clip.x1, clip.y1, clip.x2, clip.y2);
    return Page(CurrentPageBase, CurrentPageBase + kPageSize);
  }
  void ExpectPage(const Page &expected) {
    for (int i = 0; i < kPageSize; ++i)
      ASSERT_EQ(CurrentPageBase[i], expected[static_cast<size_t>(i)])
          << "at " << i % 320 << "," << i / 320;
  }
};

// Places that cut a sprite at each edge and corner of the page or of a
// small clip, lie wholly inside, or just miss.
struct Place {
  Clip clip;
  int16_t x, y;
};
const Place kPlaces[] = {
    {kFull, 100, 80}, {kFull, -3, -2},  {kFull, 316, 197}, {kFull, -4, 190},
    {kFull, 317, -5}, {kFull, 320, 10}, {kFull, -7, 10},   {kFull, 10, 200},
    {kFull, 10, -5},  {kSmall, 37, 28}, {kSmall, 57, 43},  {kSmall, 38, 35},
    {kSmall, 61, 35}, {kSmall, 45, 46}, {kSmall, 45, 40},
};

TEST_F(SpriteTest, FlippedDrawsTheMirroredImageClippedLikePutImage) {
  // Odd sizes, and rows long enough for the eight-pixel steps and a rest.
  for (const auto &[w, h] :
       {std::pair{7, 5}, std::pair{1, 3}, std::pair{6, 1}, std::pair{19, 4}}) {
    const Image image = Sprite(w, h);
    for (const Place &p : kPlaces)
      for (const bool horizontal : {false, true})
        for (const bool vertical : {false, true})
          for (const bool transparent : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << w << "x" << h << " at " << p.x << "," << p.y << " h"
                         << horizontal << " v" << vertical << " t"
                         << transparent);
            const Page before = Start(p.clip);
            VekPutImageFlipped(image.block.data(), p.x, p.y, horizontal,
                               vertical, transparent);
            ExpectPage(
                Expected(before, p.clip, [&](int x, int y, uint8_t &colour) {
                  const int c = x - p.x, r = y - p.y;
                  if (c < 0 || c >= w || r < 0 || r >= h)
                    return false;
                  colour = image.At(horizontal ? w - 1 - c : c,
                                    vertical ? h - 1 - r : r);
                  return !(transparent && colour == 0);
                }));
          }
  }
}

TEST_F(SpriteTest, PartDrawsTheSourceRectangleThatLiesInTheImage) {
  const Image sheet = Sprite(9, 7);
  struct Part {
    int16_t x1, y1, x2, y2;
  };
  const Part parts[] = {
      {2, 1, 5, 4},    // inside
      {5, 4, 2, 1},    // the same, corners reversed
      {0, 0, 8, 6},    // the whole image
      {-3, -2, 3, 2},  // reaching off the top left: the drawing moves with it
      {6, 4, 12, 10},  // off the bottom right
      {4, 3, 4, 3},    // one pixel
      {9, 0, 12, 3},   // wholly right of the image: nothing
      {-5, -5, -1, 2}, // wholly left: nothing
  };
  for (const Part &part : parts)
    for (const Place &p : kPlaces)
      for (const bool transparent : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << "part " << part.x1 << "," << part.y1 << "," << part.x2
                     << "," << part.y2 << " at " << p.x << "," << p.y << " t"
                     << transparent);
        const Page before = Start(p.clip);
        VekPutImagePart(sheet.block.data(), part.x1, part.y1, part.x2, part.y2,
                        p.x, p.y, transparent);
        const int left = std::min(part.x1, part.x2),
                  top = std::min(part.y1, part.y2);
        const int right = std::max(part.x1, part.x2),
                  bottom = std::max(part.y1, part.y2);
        ExpectPage(Expected(before, p.clip, [&](int x, int y, uint8_t &colour) {
          const int sx = left + x - p.x, sy = top + y - p.y;
          if (sx < left || sx > right || sy < top || sy > bottom)
            return false;
          if (sx < 0 || sx >= sheet.w || sy < 0 || sy >= sheet.h)
            return false;
          colour = sheet.At(sx, sy);
          return !(transparent && colour == 0);
        }));
      }
}

// Colour 0 is transparent by the image's colour: opaque, it is drawn as
// table[0]; a colour the table turns into 0 is drawn as 0.
TEST_F(SpriteTest, MappedDrawsEachPixelThroughTheTable) {
  for (const int w : {7, 21}) {
    const Image image = Sprite(w, 5);
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
      table[i] = static_cast<uint8_t>(255 - i);
    table[image.At(1, 0)] = 0;
    for (const Place &p : kPlaces)
      for (const bool transparent : {false, true}) {
        SCOPED_TRACE(testing::Message()
                     << p.x << "," << p.y << " t" << transparent);
        const Page before = Start(p.clip);
        VekPutImageMapped(image.block.data(), p.x, p.y, table, transparent);
        ExpectPage(Expected(before, p.clip, [&](int x, int y, uint8_t &colour) {
          const int c = x - p.x, r = y - p.y;
          if (c < 0 || c >= image.w || r < 0 || r >= image.h)
            return false;
          if (transparent && image.At(c, r) == 0)
            return false;
          colour = table[image.At(c, r)];
          return true;
        }));
      }
  }
}

// The model copies from a picture of the source page taken before the
// copy, so an overlapping copy on one page must come out as a true move.
TEST_F(SpriteTest, CopyRectMovesTheRectangleBetweenAndWithinPages) {
  struct Case {
    uint8_t from;
    int16_t x1, y1, x2, y2;
    int16_t x, y;
  };
  const Case cases[] = {
      {2, 10, 20, 49, 39, 100, 100}, // page 2 to page 1
      {2, 49, 39, 10, 20, 100, 100}, // corners reversed
      {2, -5, -6, 20, 10, 0, 0},     // off the source page's top left
      {2, 300, 190, 330, 210, 310,
       5}, // off its bottom right, cut by the destination
      {2, 330, 0, 340, 10, 0, 0},   // wholly off the source page: nothing
      {2, 0, 0, 319, 199, -40, 30}, // the whole page, shifted
      {1, 10, 10, 80, 60, 20, 15},  // one page, down and right, overlapping
      {1, 20, 15, 90, 65, 10, 10},  // up and left
      {1, 10, 10, 80, 60, 13, 10},  // along the row
      {1, 10, 10, 80, 60, 7, 12},
  };
  for (const Case &c : cases)
    for (const Clip &clip : {kFull, kSmall}) {
      SCOPED_TRACE(testing::Message()
                   << int{c.from} << ": " << c.x1 << "," << c.y1 << "," << c.x2
                   << "," << c.y2 << " to " << c.x << "," << c.y << " clip "
                   << clip.x1);
      VekSetClip(0, 0, 319, 199);
      for (int i = 0; i < kPageSize; ++i) {
        Pages[2][i] = static_cast<uint8_t>(i % 251);
        Pages[1][i] = static_cast<uint8_t>(i % 253 + 1);
      }
      VekSetClip(clip.x1, clip.y1, clip.x2, clip.y2);
      const Page source(Pages[c.from], Pages[c.from] + kPageSize);
      const Page before(CurrentPageBase, CurrentPageBase + kPageSize);
      VekCopyRect(c.from, c.x1, c.y1, c.x2, c.y2, c.x, c.y);
      const int left = std::min(c.x1, c.x2), top = std::min(c.y1, c.y2);
      const int right = std::max(c.x1, c.x2), bottom = std::max(c.y1, c.y2);
      ExpectPage(Expected(before, clip, [&](int x, int y, uint8_t &colour) {
        const int sx = left + x - c.x, sy = top + y - c.y;
        if (sx < left || sx > right || sy < top || sy > bottom)
          return false;
        if (sx < 0 || sy < 0 || sx > 319 || sy > 199)
          return false;
        colour = source[static_cast<size_t>(sy * 320 + sx)];
        return true;
      }));
    }
}

TEST_F(SpriteTest, ImageSizeIsReadFromTheBlock) {
  const Image image = Sprite(9, 7);
  EXPECT_EQ(VekImageWidth(image.block.data()), 9);
  EXPECT_EQ(VekImageHeight(image.block.data()), 7);
}

// Programming errors end the program with the kit's report, naming the
// routine.
TEST_F(SpriteTest, NullImagesTablesAndPagesAreReported) {
  const Image image = Sprite(3, 3);
  const uint8_t table[256] = {};
  struct Case {
    std::function<void()> call;
    const char *message;
  };
  const Case cases[] = {
      {[] { VekPutImagePart(nullptr, 0, 0, 1, 1, 0, 0, false); },
       "Invalid pointer in function VekPutImagePart."},
      {[] { VekPutImageFlipped(nullptr, 0, 0, true, false, false); },
       "Invalid pointer in function VekPutImageFlipped."},
      {[] { VekPutImageMapped(nullptr, 0, 0, nullptr, false); },
       "Invalid pointer in function VekPutImageMapped."},
      {[&] { VekPutImageMapped(image.block.data(), 0, 0, nullptr, false); },
       "Invalid pointer in function VekPutImageMapped."},
      {[&] { VekPutImageMapped(nullptr, 0, 0, table, false); },
       "Invalid pointer in function VekPutImageMapped."},
      {[] { VekImageWidth(nullptr); },
       "Invalid pointer in function VekImageWidth."},
      {[] { VekImageHeight(nullptr); },
       "Invalid pointer in function VekImageHeight."},
      {[] { VekCopyRect(3, 0, 0, 10, 10, 0, 0); },
       "Invalid page in function VekCopyRect."},
  };
  for (const Case &c : cases) {
    SCOPED_TRACE(c.message);
    ASSERT_TRUE(VekOpen(2));
    VekSelPage(1);
    kit_test::ExpectFatal(c.call, "Programming error occured", c.message);
  }
}

} // namespace
