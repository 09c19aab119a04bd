// Capturing and drawing images: clipping at the corners, transparency,
// and sizes outside the kit's images.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "kit/vek2.h"
#include "kit_fixture.h"
#include "platform/heap.h"

namespace {

using kit_test::DrawingTest;

// An image block of w x h whose pixel (x, y) is pixel(x, y).
template <typename F>
std::vector<uint8_t> MakeImage(int w, int h, F pixel) {
  std::vector<uint8_t> block(static_cast<size_t>(4 + w * h));
  block[0] = static_cast<uint8_t>(w & 0xFF);
  block[1] = static_cast<uint8_t>(w >> 8);
  block[2] = static_cast<uint8_t>(h & 0xFF);
  block[3] = static_cast<uint8_t>(h >> 8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) block[static_cast<size_t>(4 + y * w + x)] = pixel(x, y);
  }
  return block;
}

// A pattern no two pixels of a row or column share, never 0.
uint8_t Pattern(int x, int y) { return static_cast<uint8_t>(1 + (x * 7 + y * 13) % 250); }

int Width(const uint8_t* image) { return image[0] | image[1] << 8; }
int Height(const uint8_t* image) { return image[2] | image[3] << 8; }
uint8_t At(const uint8_t* image, int x, int y) { return image[4 + y * Width(image) + x]; }

class ImageTest : public DrawingTest {
 protected:
  void FillPage() {
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) CurrentPageBase[y * 320 + x] = Pattern(x, y);
    }
  }
};

TEST_F(ImageTest, GetImageTakesItsCornersInAnyOrder) {
  FillPage();
  VekImage a = nullptr, b = nullptr;
  ASSERT_TRUE(VekGetImage(a, 10, 20, 5, 8, true));
  ASSERT_TRUE(VekGetImage(b, 5, 8, 10, 20, true));
  EXPECT_EQ(Width(a), 6);
  EXPECT_EQ(Height(a), 13);
  EXPECT_EQ(0, std::memcmp(a, b, 4 + 6 * 13));
  EXPECT_EQ(At(a, 0, 0), Pattern(5, 8));
  EXPECT_EQ(At(a, 5, 12), Pattern(10, 20));
  VekDeAllocImage(a);
  VekDeAllocImage(b);
}

// Each row: the clip rectangle, the rectangle captured. Pixels outside the
// clip come out 0, the rest as on the page at the same place.
TEST_F(ImageTest, GetImageZeroesWhatLiesOutsideTheClip) {
  struct Case {
    int cx1, cy1, cx2, cy2;
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {0, 0, 319, 199, -5, -5, 4, 4},        // top-left corner of the page
      {0, 0, 319, 199, 315, 195, 324, 204},  // bottom-right corner
      {0, 0, 319, 199, 310, -3, 330, 2},     // top-right
      {0, 0, 319, 199, -7, 190, 2, 210},     // bottom-left
      {50, 60, 100, 90, 40, 55, 60, 70},     // corner of a small clip
      {50, 60, 100, 90, 95, 85, 110, 99},
      {50, 60, 100, 90, 0, 0, 30, 30},       // wholly outside: all 0
      {50, 60, 100, 90, 20, 20, 200, 150},   // around the clip
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2);
    VekSetClip(0, 0, 319, 199);
    FillPage();
    VekSetClip(static_cast<int16_t>(c.cx1), static_cast<int16_t>(c.cy1),
               static_cast<int16_t>(c.cx2), static_cast<int16_t>(c.cy2));
    VekImage image = nullptr;
    ASSERT_TRUE(VekGetImage(image, static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1),
                            static_cast<int16_t>(c.x2), static_cast<int16_t>(c.y2), true));
    ASSERT_EQ(Width(image), c.x2 - c.x1 + 1);
    ASSERT_EQ(Height(image), c.y2 - c.y1 + 1);
    const auto expectCaptured = [&] {
      for (int y = c.y1; y <= c.y2; ++y) {
        for (int x = c.x1; x <= c.x2; ++x) {
          const bool inside = x >= c.cx1 && x <= c.cx2 && y >= c.cy1 && y <= c.cy2;
          ASSERT_EQ(At(image, x - c.x1, y - c.y1), inside ? Pattern(x, y) : 0) << x << "," << y;
        }
      }
    };
    expectCaptured();
    // Captured again into the same block full of other bytes: every pixel
    // outside the clip must still come out 0.
    std::fill(image + 4, image + 4 + Width(image) * Height(image), uint8_t{0xEE});
    ASSERT_TRUE(VekGetImage(image, static_cast<int16_t>(c.x1), static_cast<int16_t>(c.y1),
                            static_cast<int16_t>(c.x2), static_cast<int16_t>(c.y2), false));
    expectCaptured();
    VekDeAllocImage(image);
  }
}

// Each row: the clip rectangle and where a 16 x 16 image goes. Only the
// part inside the clip is drawn, each pixel where it belongs.
TEST_F(ImageTest, PutImageDrawsOnlyInsideTheClip) {
  struct Case {
    int cx1, cy1, cx2, cy2;
    int x, y;
  };
  const Case cases[] = {
      {0, 0, 319, 199, 310, 195},  // top-left 10 x 5 at the bottom right
      {0, 0, 319, 199, -8, -8},    // lower-right 8 x 8 at the top left
      {0, 0, 319, 199, 312, -4},
      {0, 0, 319, 199, -15, 199},  // one pixel left
      {0, 0, 319, 199, 320, 0},    // nothing
      {0, 0, 319, 199, -16, 50},   // right edge at x = -1: nothing
      {0, 0, 319, 199, 100, 200},  // below: nothing
      {30, 40, 35, 45, 25, 38},    // cut on all four sides
  };
  const std::vector<uint8_t> image = MakeImage(16, 16, Pattern);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    VekSetClip(0, 0, 319, 199);
    VekClear(0);
    VekSetClip(static_cast<int16_t>(c.cx1), static_cast<int16_t>(c.cy1),
               static_cast<int16_t>(c.cx2), static_cast<int16_t>(c.cy2));
    VekPutImage(image.data(), static_cast<int16_t>(c.x), static_cast<int16_t>(c.y), false);
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        const bool covered = x >= c.x && x < c.x + 16 && y >= c.y && y < c.y + 16 &&
                             x >= c.cx1 && x <= c.cx2 && y >= c.cy1 && y <= c.cy2;
        ASSERT_EQ(Pixel(x, y), covered ? Pattern(x - c.x, y - c.y) : 0) << x << "," << y;
      }
    }
  }
}

TEST_F(ImageTest, TransparentDrawingKeepsThePageUnderColourZero) {
  // A 4 x 3 image with holes of colour 0, drawn over a page of colour 9.
  const std::vector<uint8_t> image = {4, 0, 3, 0,
                                      1, 0, 2, 0,
                                      0, 3, 0, 4,
                                      5, 0, 0, 6};
  VekClear(9);
  VekPutImage(image.data(), 10, 10, true);
  VekPutImage(image.data(), 20, 10, false);
  const uint8_t transparent[3][4] = {{1, 9, 2, 9}, {9, 3, 9, 4}, {5, 9, 9, 6}};
  const uint8_t opaque[3][4] = {{1, 0, 2, 0}, {0, 3, 0, 4}, {5, 0, 0, 6}};
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < 4; ++x) {
      EXPECT_EQ(Pixel(10 + x, 10 + y), transparent[y][x]) << x << "," << y;
      EXPECT_EQ(Pixel(20 + x, 10 + y), opaque[y][x]) << x << "," << y;
    }
  }
  EXPECT_EQ(Pixel(14, 10), 9);
  EXPECT_EQ(Pixel(10, 13), 9);
}

TEST_F(ImageTest, CaptureThenPutBackLeavesThePageUnchanged) {
  const std::pair<int, int> corners[] = {{-6, -6}, {300, 190}, {-3, 185}, {310, -9}, {40, 50}};
  for (const bool smallClip : {false, true}) {
    VekSetClip(0, 0, 319, 199);
    FillPage();
    if (smallClip) VekSetClip(35, 45, 60, 70);
    std::vector<uint8_t> before(CurrentPageBase, CurrentPageBase + kPageSize);
    for (const auto& [x, y] : corners) {
      VekImage image = nullptr;
      ASSERT_TRUE(VekGetImage(image, static_cast<int16_t>(x), static_cast<int16_t>(y),
                              static_cast<int16_t>(x + 24), static_cast<int16_t>(y + 19), true));
      VekPutImage(image, static_cast<int16_t>(x), static_cast<int16_t>(y), false);
      VekDeAllocImage(image);
      ASSERT_EQ(0, std::memcmp(before.data(), CurrentPageBase, kPageSize)) << x << "," << y;
    }
  }
}

TEST_F(ImageTest, GetImageIntoAGivenBlock) {
  FillPage();
  std::vector<uint8_t> block(4 + 3 * 2, 0xEE);
  VekImage image = block.data();
  ASSERT_TRUE(VekGetImage(image, 1, 1, 3, 2, false));
  EXPECT_EQ(image, block.data());
  EXPECT_EQ(block, MakeImage(3, 2, [](int x, int y) { return Pattern(x + 1, y + 1); }));

  VekImage none = nullptr;
  const uint32_t free = pc::MemAvail();
  EXPECT_FALSE(VekGetImage(none, 0, 0, 3, 3, false));
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(pc::MemAvail(), free);
}

TEST_F(ImageTest, GetImageFailsSoftlyWhenMemoryIsShort) {
  // Leave less than a 100 x 100 image free in the largest block. The heap
  // holds a few dozen such blocks; a heap that hands out none fails here
  // instead of looping.
  constexpr uint32_t kImageBlock = 100 * 100 + 4;
  std::vector<std::pair<void*, uint32_t>> taken;
  for (int i = 0; i < 1000 && pc::MaxAvail() >= kImageBlock; ++i) {
    const uint32_t size = std::min(pc::MaxAvail(), pc::kMaxBlockSize);
    void* block = pc::GetMem(size);
    ASSERT_NE(block, nullptr) << "MaxAvail promised " << size << " bytes";
    taken.emplace_back(block, size);
  }
  ASSERT_LT(pc::MaxAvail(), kImageBlock);
  uint8_t marker = 0;
  VekImage image = &marker;
  EXPECT_FALSE(VekGetImage(image, 0, 0, 99, 99, true));
  EXPECT_EQ(image, &marker);
  for (const auto& [block, size] : taken) pc::FreeMem(block, size);
}

TEST_F(ImageTest, AnImageTooLargeForABlockIsRefused) {
  // 256 x 256 + 4 passes 65535 bytes; 320 x 200 + 4 does not.
  VekImage image = nullptr;
  EXPECT_FALSE(VekGetImage(image, 0, 0, 255, 255, true));
  EXPECT_EQ(image, nullptr);
  std::vector<uint8_t> big(65535 + 100);
  VekImage given = big.data();
  EXPECT_FALSE(VekGetImage(given, -1000, -1000, 1000, 1000, false));
  ASSERT_TRUE(VekGetImage(image, 0, 0, 319, 199, true));
  EXPECT_EQ(Width(image), 320);
  VekDeAllocImage(image);
}

TEST_F(ImageTest, AnImageWithoutPixelsDrawsNothing) {
  VekClear(0);
  const std::vector<uint8_t> images[] = {
      {0, 0, 5, 0, 7, 7, 7, 7},          // width 0
      {5, 0, 0, 0, 7, 7, 7, 7},          // height 0
      {0xFF, 0xFF, 2, 0, 7, 7, 7, 7},    // width -1
      {2, 0, 0xFE, 0xFF, 7, 7, 7, 7},    // height -2
      {0xFF, 0x7F, 0xFF, 0x7F, 7, 7, 7, 7},  // far past a block
  };
  for (const auto& image : images) {
    VekPutImage(image.data(), 0, 0, false);
    VekPutImage(image.data(), 0, 0, true);
  }
  EXPECT_EQ(InkedPixels(), (std::vector<std::pair<int, int>>{}));
}

TEST_F(ImageTest, DeAllocImageReturnsTheWholeBlock) {
  const uint32_t free = pc::MemAvail();
  VekImage image = nullptr;
  ASSERT_TRUE(VekGetImage(image, 0, 0, 99, 49, true));
  EXPECT_LT(pc::MemAvail(), free);
  VekDeAllocImage(image);
  EXPECT_EQ(pc::MemAvail(), free);
}

TEST_F(ImageTest, NullImagesAreProgrammingErrors) {
  kit_test::ExpectFatal([] { VekPutImage(nullptr, 0, 0, false); }, "Programming error occured",
                        "Invalid pointer in function VekPutImage.");
  kit_test::PowerOnHeadless();
  kit_test::ExpectFatal(
      [] {
        VekImage image = nullptr;
        VekDeAllocImage(image);
      },
      "Programming error occured", "Invalid pointer in function VekDeAllocImage.");
}

}  // namespace
