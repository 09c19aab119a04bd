// --frames: an animation's frames as a viewer shows them, against
// ImageMagick's -coalesce and Pillow's APNG reader, with their delays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

struct Animation {
  const char* file;
  const char* reference;  // the frames side by side, by another tool
  size_t frames;
  std::vector<int> delays;  // ms; one value: every frame
};

class Frames : public ::testing::TestWithParam<Animation> {};

TEST_P(Frames, AreComposedAsAViewerShowsThem) {
  const Animation& a = GetParam();
  Sandbox box;
  fs::copy_file(kPictures / a.file, box / a.file);
  fs::copy_file(kPictures / a.reference, box / "REF.PNG");
  const RunResult run = RunImgconv(box, {"--frames", a.file, "ANIM", "ANIM.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.lines.back(), "Conversion done.");
  // The reference through the converter: at most 256 colours, kept exactly.
  const RunResult ref = RunImgconv(box, {"REF.PNG", "REF", "REF.PAL"});
  ASSERT_EQ(ref.status, 0) << ref.out;
  const Bytes strip = ReadFile(box / "REF.VKI");
  const Bytes strip_palette = ReadFile(box / "REF.PAL");
  const Bytes palette = ReadFile(box / "ANIM.PAL");
  const int strip_width = strip[0] | strip[1] << 8;
  const int height = strip[2] | strip[3] << 8;
  const int width = strip_width / static_cast<int>(a.frames);

  std::string delays;
  for (size_t f = 0; f < a.frames; ++f) {
    char name[32];
    std::snprintf(name, sizeof name, "ANIM%02zu.VKI", f);
    const Bytes frame = ReadFile(box / name);
    ASSERT_EQ(frame.size(), static_cast<size_t>(width * height + 4)) << name;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint8_t got = frame[4 + static_cast<size_t>(y * width + x)];
        const uint8_t want = strip[4 + static_cast<size_t>(y * strip_width + static_cast<int>(f) * width + x)];
        ASSERT_EQ(got == 0, want == 0) << name << " at " << x << "," << y;
        for (size_t c = 0; c < 3 && want != 0; ++c) {
          ASSERT_EQ(palette[3 * got + c], strip_palette[3 * want + c]) << name << " at " << x << "," << y;
        }
      }
    }
    delays += std::string(name) + " " +
              std::to_string(a.delays.size() == 1 ? a.delays[0] : a.delays[f]) + "\r\n";
  }
  const Bytes text = ReadFile(box / "ANIM.TXT");
  EXPECT_EQ(std::string(text.begin(), text.end()), delays);
  // The frames, their delays, one palette, and the two files of the test.
  EXPECT_EQ(box.Snapshot().size(), a.frames + 2 + 1 + 3);
}

INSTANTIATE_TEST_SUITE_P(
    Animations, Frames,
    ::testing::Values(
        // 33 frames that ImageMagick's -layers Optimize cut to the moving box.
        Animation{"moving.gif", "moving_coalesced.png", 33, {70}},
        // Disposal to the background and to the previous frame, offsets, a
        // transparent screen.
        Animation{"disposal.gif", "disposal_coalesced.png", 5, {0, 100, 100, 100, 100}},
        Animation{"moving.png", "moving_png_pillow.png", 4, {100, 50, 120, 80}}),
    [](const auto& param) {
      std::string name = param.param.file;
      return name.substr(0, name.find('.')) + (name.ends_with(".png") ? "Png" : "Gif");
    });

TEST(FramesLeftOut, WithoutFramesTheFirstIsConvertedAndTheRestCounted) {
  for (const char* file : {"moving.gif", "moving.png"}) {
    Sandbox box;
    fs::copy_file(kPictures / file, box / file);
    const RunResult run = RunImgconv(box, {file, "ONE", "ONE.PAL"});
    ASSERT_EQ(run.status, 0) << run.out;
    const std::string count = std::string(file).ends_with(".gif") ? "33 frames; the first was converted, 32 left out"
                                                                   : "4 frames; the first was converted, 3 left out";
    EXPECT_NE(run.out.find(count), std::string::npos) << run.out;
  }
  // A still picture is an animation of one frame.
  Sandbox box;
  fs::copy_file(kPictures / "few.png", box / "few.png");
  const RunResult run = RunImgconv(box, {"--frames", "few.png", "F", "F.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.out.find("Warning"), std::string::npos) << run.out;
  EXPECT_EQ(ReadFile(box / "F00.VKI").size(), 40u * 24u + 4u);
}

// An animation cut short: a GIF without only its trailer byte, or an APNG
// without only its IEND, is whole (viewers show it); cut inside a later
// frame, the first is converted and the damage said, and --frames refuses it.
TEST(FramesLeftOut, AnAnimationCutShortIsSaidAsSuch) {
  const struct {
    const char* file;
    size_t cut;          // bytes taken off the end; 0: a third of the file
    const char* first;   // what converting the first frame warns
    int frames_status;   // --frames
    const char* last;    // the last frame's file, written only when whole
  } cuts[] = {
      {"moving.gif", 1, "the GIF holds 33 frames; the first was converted, 32 left out", 0, "F32.VKI"},
      {"moving.gif", 0, "the GIF is damaged after its first", 1, "F32.VKI"},
      {"moving.png", 12, "the PNG holds 4 frames; the first was converted, 3 left out", 0, "F03.VKI"},
      {"moving.png", 0, "the PNG is damaged after its first frame (of 4)", 1, "F03.VKI"},
  };
  for (const auto& c : cuts) {
    SCOPED_TRACE(std::string(c.file) + " less " + std::to_string(c.cut));
    const Bytes whole = ReadFile(kPictures / c.file);
    const size_t keep = c.cut > 0 ? whole.size() - c.cut : whole.size() * 2 / 3;
    Sandbox box;
    WriteFile(box / "cut.pic", Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(keep)));
    const RunResult one = RunImgconv(box, {"cut.pic", "ONE", "ONE.PAL"});
    EXPECT_EQ(one.status, 0) << one.out;
    EXPECT_NE(one.out.find(c.first), std::string::npos) << one.out;
    const RunResult all = RunImgconv(box, {"--frames", "cut.pic", "F", "F.PAL"});
    EXPECT_EQ(all.status, c.frames_status) << all.out;
    EXPECT_EQ(fs::exists(box / c.last), c.frames_status == 0);
  }
}

TEST(FramesLeftOut, OutputsThatClashWithTheInputAreRefused) {
  Sandbox box;
  fs::copy_file(kPictures / "disposal.gif", box / "A00.VKI");
  const auto before = box.Snapshot();
  const RunResult run = RunImgconv(box, {"--frames", "A00.VKI", "A", "A.PAL"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("!! Source file A00.VKI and destination file A00.VKI are the same file."),
            std::string::npos)
      << run.out;
  EXPECT_TRUE(box.Snapshot() == before);
}

}  // namespace
