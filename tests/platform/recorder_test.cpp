#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "headless.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/vga.h"
#include "raw_screen.h"
#include "temp_folder.h"

namespace {

struct GifFrame {
  int left, top, width, height;
  int delay;
  std::vector<uint8_t> pixels;
  std::vector<GifColorType> colours;
  bool own_colours;
  int transparent;  // NO_TRANSPARENT_COLOR for none
};

std::vector<GifFrame> ReadGif(const std::string& path) {
  std::vector<GifFrame> frames;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (!gif) return frames;
  if (DGifSlurp(gif) == GIF_OK) {
    for (int i = 0; i < gif->ImageCount; ++i) {
      const SavedImage& image = gif->SavedImages[i];
      GraphicsControlBlock control{};
      DGifSavedExtensionToGCB(gif, i, &control);
      const ColorMapObject* map = image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
      GifFrame frame{image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width, image.ImageDesc.Height,
                     control.DelayTime, {}, {}, image.ImageDesc.ColorMap != nullptr, control.TransparentColor};
      frame.pixels.assign(image.RasterBits, image.RasterBits + frame.width * frame.height);
      if (map) frame.colours.assign(map->Colors, map->Colors + map->ColorCount);
      frames.push_back(frame);
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
}

// A picture as a viewer shows it: red, green and blue of every pixel.
using Picture = std::vector<std::array<uint8_t, 3>>;

uint8_t EightBits(uint8_t six_bits) { return static_cast<uint8_t>((six_bits * 255 + 31) / 63); }

Picture PictureOf(const vek2_test::RawScreen& screen) {
  Picture picture(64000);
  for (size_t i = 0; i < picture.size(); ++i) {
    const size_t c = screen.pixels[i];
    picture[i] = {EightBits(screen.dac[3 * c]), EightBits(screen.dac[3 * c + 1]),
                  EightBits(screen.dac[3 * c + 2])};
  }
  return picture;
}

// Draws image onto the canvas in the image's own colours, as a viewer does
// with images that leave what lies under them; its transparent pixels leave
// the canvas as it was.
void Paint(Picture& canvas, const GifFrame& image) {
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const uint8_t index = image.pixels[static_cast<size_t>(y * image.width + x)];
      if (index == image.transparent) continue;
      const GifColorType& c = image.colours.at(index);
      canvas.at(static_cast<size_t>((image.top + y) * 320 + image.left + x)) = {c.Red, c.Green, c.Blue};
    }
  }
}

int Differing(const Picture& a, const Picture& b) {
  int count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

class RecorderTest : public ::testing::Test {
 protected:
  void PowerOnRecording() {
    pc::MachineConfig config = HeadlessConfig();
    config.record_path = dir / "show.gif";
    pc::PowerOn(config);
  }
  vek2_test::TempFolder dir;
};

TEST_F(RecorderTest, OneImagePerShownFrameThatChangedWithItsPaletteAndTime) {
  PowerOnRecording();
  pc::BiosSetVideoMode(pc::kModeGraphics);
  pc::WaitForRetraceStart();  // frame 1 shows the black screen
  pc::WaitForRetraceStart();  // frame 2: the same, no new image
  pc::DisplayMemory()[5 * 320 + 100] = 3;
  pc::WaitForRetraceStart();  // frame 3: one pixel changed
  pc::OutPortB(pc::kDacWriteIndex, 3);
  for (int v : {63, 0, 0}) pc::OutPortB(pc::kDacData, static_cast<uint8_t>(v));
  pc::WaitForRetraceStart();  // frame 4: a colour changed
  pc::Delay(100);
  pc::PowerOff();

  std::vector<GifFrame> frames = ReadGif(dir / "show.gif");
  ASSERT_EQ(frames.size(), 3u);
  // Frame 1 stood from 1/70 s to 3/70 s, frame 3 for 1/70 s (held for the
  // shortest image, 2 cs), frame 4 until power-off 100 ms later; delays in
  // hundredths add up without drift.
  EXPECT_EQ(frames[0].delay, 3);
  EXPECT_EQ(frames[1].delay, 2);
  EXPECT_EQ(frames[2].delay, 9);
  EXPECT_EQ(frames[0].width * frames[0].height, 64000);
  // Same colours: only the changed pixel is stored.
  EXPECT_EQ(frames[1].left, 100);
  EXPECT_EQ(frames[1].top, 5);
  EXPECT_EQ(frames[1].width * frames[1].height, 1);
  EXPECT_EQ(frames[1].pixels[0], 3);
  // New colours: the whole frame, with its own colours; the frames before
  // it use the file's.
  EXPECT_FALSE(frames[1].own_colours);
  EXPECT_EQ(frames[2].width * frames[2].height, 64000);
  EXPECT_TRUE(frames[2].own_colours);
  // Its table goes up to colour 3, the highest index it holds.
  ASSERT_EQ(frames[2].colours.size(), 4u);
  EXPECT_EQ(frames[2].colours[3].Red, 255);
  EXPECT_EQ(frames[2].colours[3].Green, 0);
  EXPECT_EQ(frames[2].pixels[5 * 320 + 100], 3);
}

// Frames of changes spread over the screen and the palette, some shown for
// one retrace (merged into the next), some for several; each captured with
// the script's raw command when it is shown. Built up image by image, the
// recording must show at each image's start a frame that stood on the screen
// less than a centisecond earlier or later, and miss none that stood long.
TEST_F(RecorderTest, EveryImageBuiltUpIsAFrameTheScreenShowedAtItsTime) {
  constexpr int kFrames = 60;
  const int holds[] = {1, 1, 1, 2, 1, 3, 1, 1, 4};  // retraces each frame stands
  std::string script;
  for (int k = 0; k < kFrames; ++k) script += "raw " + dir / ("f" + std::to_string(k)) + "\nidle 1\n";
  pc::MachineConfig config = HeadlessConfig(script);
  config.record_path = dir / "show.gif";
  pc::PowerOn(config);
  pc::BiosSetVideoMode(pc::kModeGraphics);

  auto set_colour = [](int index, int red, int green, int blue) {
    pc::OutPortB(pc::kDacWriteIndex, static_cast<uint8_t>(index));
    for (int v : {red, green, blue}) pc::OutPortB(pc::kDacData, static_cast<uint8_t>(v));
  };
  for (int i = 0; i < 256; ++i) set_colour(i, i & 63, (i >> 6) * 20, 5);  // all distinct
  uint8_t* screen = pc::DisplayMemory();
  std::vector<int> shown_at;  // the retrace each frame was first shown at
  int retrace = 0;
  for (int k = 0; k < kFrames; ++k) {
    if (k > 0 && k % 7 != 0) {  // every seventh frame changes colours only
      for (int i = 0; i < 24; ++i) {
        const int x = (k * 53 + i * 29) % 320, y = (k * 17 + i * 23) % 200;
        screen[y * 320 + x] = static_cast<uint8_t>(k * 7 + i);
      }
      const int row = (k * 31) % 200, from = (k * 13) % 160;
      std::fill_n(screen + row * 320 + from, 60 + k, static_cast<uint8_t>(k + 1));
    }
    if (k % 4 == 0 || k % 7 == 0) set_colour((k * 5) % 256, (k * 3) % 64, (k * 5) % 64, (k * 7) % 64);
    pc::WaitForRetraceStart();
    shown_at.push_back(++retrace);
    pc::console::KeyPressed();  // a tick: the script captures the frame
    for (int wait = 1; wait < holds[k % 9]; ++wait, ++retrace) pc::WaitForRetraceStart();
  }
  retrace += 7;  // the last frame stands for 100 ms
  pc::Delay(100);
  pc::PowerOff();

  std::vector<Picture> frames;
  for (int k = 0; k < kFrames; ++k) {
    const vek2_test::RawScreen raw = vek2_test::ReadRawScreen(dir / ("f" + std::to_string(k)));
    ASSERT_TRUE(raw.loaded()) << "frame " << k;
    frames.push_back(PictureOf(raw));
  }
  // Machine time in centiseconds since the first frame was shown.
  auto centis = [&](int at_retrace) { return (at_retrace - shown_at[0]) * 100.0 / 70; };
  const double end = centis(retrace) + 0.1;  // the 100 ms and the ticks' time
  std::vector<int> images_of(frames.size(), 0);

  const std::vector<GifFrame> images = ReadGif(dir / "show.gif");
  ASSERT_GT(images.size(), 10u);
  Picture canvas(64000);
  int start = 0;  // centiseconds into the recording
  for (size_t i = 0; i < images.size(); ++i) {
    SCOPED_TRACE("image " + std::to_string(i) + " at " + std::to_string(start) + " cs");
    Paint(canvas, images[i]);
    EXPECT_GE(images[i].delay, 2);
    int fewest = 64000;
    for (size_t k = 0; k < frames.size(); ++k) {
      const double from = centis(shown_at[k]);
      const double until = k + 1 < frames.size() ? centis(shown_at[k + 1]) : end;
      if (until < start - 1 || from > start + 1) continue;
      const int differing = Differing(canvas, frames[k]);
      fewest = std::min(fewest, differing);
      if (differing == 0) ++images_of[k];
    }
    EXPECT_EQ(fewest, 0) << "pixels that differ from the nearest frame shown then";
    start += images[i].delay;
  }
  EXPECT_NEAR(start, end, 1.0) << "the recording lasts as long as the show";
  for (size_t k = 0; k < frames.size(); ++k) {
    if (holds[k % 9] >= 3) {
      EXPECT_GT(images_of[k], 0) << "frame " << k << " stood 3 retraces or more";
    }
  }
}

// Pixels that look as before are the image's transparent colour, also in a
// whole image after a palette change; when the changed pixels need every
// colour there is none, and the image holds the pixels themselves.
TEST_F(RecorderTest, PixelsThatLookAsBeforeAreTransparent) {
  PowerOnRecording();
  pc::BiosSetVideoMode(pc::kModeGraphics);
  uint8_t* screen = pc::DisplayMemory();
  for (int i = 0; i < 64000; ++i) screen[i] = static_cast<uint8_t>((i + 1) % 256);
  pc::WaitForRetraceStart();  // frame 1: every colour
  pc::WaitForRetraceStart();
  pc::OutPortB(pc::kDacWriteIndex, 7);
  for (int v : {63, 63, 0}) pc::OutPortB(pc::kDacData, static_cast<uint8_t>(v));
  pc::WaitForRetraceStart();  // frame 2: colour 7 changed, the pixels that show it
  pc::WaitForRetraceStart();
  screen[2 * 320 + 3] = 9;
  pc::WaitForRetraceStart();  // frame 3: one pixel of another colour
  pc::WaitForRetraceStart();
  for (int i = 0; i < 64000; ++i) screen[i] = static_cast<uint8_t>(i % 256);
  pc::WaitForRetraceStart();  // frame 4: every pixel changed, to every colour
  pc::Delay(100);
  pc::PowerOff();

  const std::vector<GifFrame> images = ReadGif(dir / "show.gif");
  ASSERT_EQ(images.size(), 4u);
  EXPECT_EQ(images[0].transparent, NO_TRANSPARENT_COLOR);
  const GifFrame& recoloured = images[1];
  ASSERT_EQ(recoloured.width * recoloured.height, 64000);
  ASSERT_NE(recoloured.transparent, NO_TRANSPARENT_COLOR);
  int written = 0;
  for (size_t i = 0; i < recoloured.pixels.size(); ++i) {
    const bool shows_seven = (i + 1) % 256 == 7;
    EXPECT_EQ(recoloured.pixels[i] == recoloured.transparent, !shows_seven) << "pixel " << i;
    written += recoloured.pixels[i] != recoloured.transparent;
  }
  EXPECT_EQ(written, 250);  // 64000 pixels, one in 256 shows colour 7
  EXPECT_EQ(images[2].width * images[2].height, 1);
  EXPECT_EQ(images[2].pixels[0], 9);
  EXPECT_EQ(images[3].transparent, NO_TRANSPARENT_COLOR);
  EXPECT_EQ(images[3].pixels[5], 5);
  // Built up, the images end on the last frame: pixel i in colour i % 256
  // of the last palette, which the last image carries.
  Picture canvas(64000);
  for (const GifFrame& image : images) Paint(canvas, image);
  ASSERT_TRUE(images[3].own_colours);
  int wrong = 0;
  for (size_t i = 0; i < canvas.size(); ++i) {
    const GifColorType& c = images[3].colours.at(i % 256);
    wrong += canvas[i] != std::array<uint8_t, 3>{c.Red, c.Green, c.Blue};
  }
  EXPECT_EQ(wrong, 0);
}

TEST_F(RecorderTest, TextModeIsNotRecordedAndNoFrameMeansNoFile) {
  PowerOnRecording();
  pc::Delay(500);
  pc::PowerOff();
  EXPECT_FALSE(std::filesystem::exists(dir / "show.gif"));

  PowerOnRecording();
  pc::BiosSetVideoMode(pc::kModeGraphics);
  pc::WaitForRetraceStart();
  pc::Delay(50);
  pc::BiosSetVideoMode(pc::kModeText);
  pc::Delay(1000);  // text mode: the recording pauses
  pc::PowerOff();
  std::vector<GifFrame> frames = ReadGif(dir / "show.gif");
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].delay, 5);
}

}  // namespace
