#include "platform/display/gif_timing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using pc::display::GifTimeline;

constexpr uint64_t kCenti = GifTimeline::kMicrosPerCenti;

// A recording of pictures shown at the given machine times (the last entry
// is the end): which pictures the file keeps, and when each starts in it.
struct Image {
  size_t picture;
  uint64_t start;  // centiseconds
  uint64_t delay;
};

std::vector<Image> Record(const std::vector<uint64_t>& times) {
  GifTimeline timeline;
  std::vector<Image> images;
  size_t pending = 0;
  for (size_t i = 0; i + 1 < times.size(); ++i) {
    uint64_t start = timeline.ImageStart();
    GifTimeline::Step step = timeline.Changed(times[i]);
    if (i > 0 && step.write) images.push_back({pending, start, step.delay});
    pending = i;
  }
  uint64_t start = timeline.ImageStart();
  images.push_back({pending, start, timeline.Ended(times.back())});
  return images;
}

// Every image lasts 2 cs or more, and at every point of the file the picture
// shown is one the screen showed less than a centisecond before or after.
void ExpectTrueToTime(const std::vector<uint64_t>& times, const std::string& name) {
  std::vector<Image> images = Record(times);
  uint64_t file_time = 0;
  for (size_t k = 0; k < images.size(); ++k) {
    const Image& image = images[k];
    EXPECT_GE(image.delay, 2u) << name << ", image " << k;
    EXPECT_EQ(image.start, file_time) << name << ", image " << k;
    file_time += image.delay;
    // The picture stood on the screen from its time to the next picture's.
    int64_t shown_from = static_cast<int64_t>(times[image.picture] - times[0]);
    int64_t shown_to = static_cast<int64_t>(times[image.picture + 1] - times[0]);
    int64_t image_from = static_cast<int64_t>(image.start * kCenti);
    int64_t image_to = static_cast<int64_t>((image.start + image.delay) * kCenti);
    bool last = k + 1 == images.size();
    EXPECT_GT(image_from, shown_from - static_cast<int64_t>(kCenti)) << name << ", image " << k;
    if (!last) {
      EXPECT_LE(image_to, shown_to + static_cast<int64_t>(kCenti)) << name << ", image " << k;
    }
  }
}

std::vector<uint64_t> Every(uint64_t micros, int count, uint64_t from = 0) {
  std::vector<uint64_t> times;
  for (int i = 0; i < count; ++i) times.push_back(from + static_cast<uint64_t>(i) * micros);
  return times;
}

TEST(GifTimingTest, EveryImageLastsTwoCentisecondsAndStaysWithinOneOfTheScreen) {
  struct Case {
    std::string name;
    std::vector<uint64_t> times;
  };
  std::vector<Case> cases = {
      {"every retrace at 70 Hz", Every(14286, 300)},
      {"every retrace, starting late", Every(14286, 100, 987654)},
      {"every other retrace", Every(28571, 100)},
      {"60 Hz", Every(16667, 200)},
      {"each a hair under a centisecond", Every(9999, 200)},
      {"each exactly 1.5 cs", Every(15000, 200)},
      {"irregular", {0, 3000, 4000, 21000, 22000, 23000, 60000, 61000, 75000, 99999, 100001, 250000}},
      {"one long picture", {0, 700 * 1000 * 1000}},
  };
  for (const Case& c : cases) ExpectTrueToTime(c.times, c.name);
}

TEST(GifTimingTest, PicturesOfTwoCentisecondsOrMoreAreAllKeptAtTheirNearestCentisecond) {
  std::vector<Image> images = Record({0, 20000, 44000, 70000, 100000});
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].delay, 2u);
  EXPECT_EQ(images[1].delay, 2u);  // 2.4 cs: ends at 4
  EXPECT_EQ(images[2].delay, 3u);  // from 4 to 7
  EXPECT_EQ(images[3].delay, 3u);
}

TEST(GifTimingTest, APauseIsLeftOutAndThePictureAfterItStartsWhereTheFileEnds) {
  GifTimeline timeline;
  timeline.Changed(0);
  EXPECT_EQ(timeline.Ended(5000), 2u);  // a short last picture still gets 2 cs
  timeline.Changed(10'000'000);         // ten seconds later, after text mode
  EXPECT_EQ(timeline.ImageStart(), 2u);
  GifTimeline::Step step = timeline.Changed(10'030'000);
  EXPECT_TRUE(step.write);
  EXPECT_EQ(step.delay, 3u);
}

}  // namespace
