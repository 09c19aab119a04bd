#include <gif_lib.h>
#include <gtest/gtest.h>

#include <vector>

#include "headless.h"
#include "platform/clock.h"
#include "platform/vga.h"
#include "temp_folder.h"

namespace {

struct GifFrame {
  int left, top, width, height;
  int delay;
  std::vector<uint8_t> pixels;
  std::vector<GifColorType> colours;
  bool own_colours;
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
                     control.DelayTime, {}, {}, image.ImageDesc.ColorMap != nullptr};
      frame.pixels.assign(image.RasterBits, image.RasterBits + frame.width * frame.height);
      if (map) frame.colours.assign(map->Colors, map->Colors + map->ColorCount);
      frames.push_back(frame);
    }
  }
  DGifCloseFile(gif, &error);
  return frames;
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
  for (uint8_t v : {63, 0, 0}) pc::OutPortB(pc::kDacData, v);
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
  // New colours: the whole frame, with its own palette; the frames before
  // it use the file's.
  EXPECT_FALSE(frames[1].own_colours);
  EXPECT_EQ(frames[2].width * frames[2].height, 64000);
  EXPECT_TRUE(frames[2].own_colours);
  ASSERT_EQ(frames[2].colours.size(), 256u);
  EXPECT_EQ(frames[2].colours[3].Red, 255);
  EXPECT_EQ(frames[2].colours[3].Green, 0);
  EXPECT_EQ(frames[2].pixels[5 * 320 + 100], 3);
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
