// --set: sprites of one game in one palette, each written beside it, and
// every output name checked before anything is written.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

// The mean over opaque pixels of |kit colour - Pillow's|, 8-bit units.
double MeanError(const Bytes& image, const Bytes& palette, const Pillow& p) {
  double total = 0;
  int opaque = 0;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    // A transparent pixel has no colour to compare, so it adds to neither the sum nor the count.
    if (p.rgba[4 * i + 3] < 128) continue;
    for (size_t c = 0; c < 3; ++c) {
      // The pixel's index follows the image's 4 header bytes. Eight brings the palette's 6-bit
      // value to the scale of the reference before the two are subtracted.
      total += std::abs(Eight(palette[3 * image[4 + i] + c]) - p.rgba[4 * i + c]);
    }
    ++opaque;
  }
  // Three channels were summed for each opaque pixel. The picture must have at least one such
  // pixel, or this is 0/0 and the result is not a number.
  return total / (3.0 * opaque);
}

// Ties a picture to the image the run must name after it, stem kept and extension replaced, and to
// the dump it is measured against.
struct Member {
  const char* file;
  const char* image;  // written beside it
  const char* pillow;
};

TEST(Set, ReducesAllPicturesToOnePaletteWrittenOnce) {
  // 2560 colours, 40 more, 256 of a palette picture and alpha: more than 256
  // together, so they are reduced from one histogram.
  const Member members[] = {{"rgb.png", "rgb.VKI", "rgb"},
                            {"few.png", "few.VKI", "few"},
                            {"palette.png", "palette.VKI", "palette"},
                            {"rgba.png", "rgba.VKI", "rgba"}};
  Sandbox box;
  // The palette's name comes right after --set; the pictures follow, with no output names of their
  // own.
  std::vector<std::string> args = {"--set", "GAME.PAL"};
  for (const Member& m : members) {
    fs::copy_file(kPictures / m.file, box / m.file);
    args.push_back(m.file);
  }
  const RunResult run = RunImgconv(box, args);
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.lines.back(), "Conversion done.");
  EXPECT_NE(run.out.find("Reduced to 256 colours, dithered, 4 pictures in one palette"), std::string::npos)
      << run.out;
  const Bytes palette = ReadFile(box / "GAME.PAL");
  ASSERT_EQ(palette.size(), 768u);
  // Nine entries in all: a palette written for each picture, or a stray temporary file, would
  // raise the count.
  EXPECT_EQ(box.Snapshot().size(), 4u + 4u + 1u);  // the pictures, their images, one palette
  for (const Member& m : members) {
    const Pillow p = ReadPillow(m.pillow);
    const Bytes image = ReadFile(box / m.image);
    ASSERT_EQ(image.size(), static_cast<size_t>(p.width * p.height + 4)) << m.file;
    for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
      // Checked both ways: alpha 127 must give index 0 and alpha 128 must not. An opaque pixel
      // mapped to 0 would vanish when drawn as transparent.
      ASSERT_EQ(image[4 + i] == 0, p.rgba[4 * i + 3] < 128) << m.file << " pixel " << i;
    }
    // Measured: rgb 8.87, few 1.21, palette 9.68, rgba 1.23 (8-bit units); a
    // picture mapped onto another's palette alone lands far above.
    const double error = MeanError(image, palette, p);
    // The limit leaves some room above the largest mean measured, 9.68. The figure printed below
    // helps when it has to be measured again.
    EXPECT_LT(error, 12.0) << m.file;
    std::printf("--set %s: mean error %.2f\n", m.file, error);
  }
}

TEST(Set, FewColoursTogetherAreKeptExactly) {
  Sandbox box;
  for (const char* file : {"few.png", "sheet.png", "keyed.png"}) fs::copy_file(kPictures / file, box / file);
  const RunResult run = RunImgconv(box, {"--set", "ALL.PAL", "few.png", "sheet.png", "keyed.png"});
  ASSERT_EQ(run.status, 0) << run.out;
  const Bytes palette = ReadFile(box / "ALL.PAL");
  for (const char* name : {"few", "sheet", "keyed"}) {
    const Pillow p = ReadPillow(name);
    const Bytes image = ReadFile(box / (std::string(name) + ".VKI"));
    for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
      for (size_t c = 0; c < 3; ++c) {
        // There is no alpha test here, so pixels of index 0 must show their reference colour too.
        // Equality at 6 bits means no colour was merged with another or dithered.
        ASSERT_EQ(palette[3 * image[4 + i] + c], Round6(p.rgba[4 * i + c])) << name << " pixel " << i;
      }
    }
  }
}

TEST(Set, WithAGivenPaletteMapsEveryPictureOntoIt) {
  Sandbox box;
  Bytes given(768);
  // Values stay within 0 to 63, the range of a 6-bit palette: byte 10 gets 70 % 64 = 6. The bytes
  // repeat every 64, so entry 64 equals entry 0 (0, 7, 14) and each colour stands in the palette
  // four times. Equal matches must therefore be settled the same way in every run.
  for (size_t i = 0; i < 768; ++i) given[i] = static_cast<uint8_t>((i * 7) % 64);
  WriteFile(box / "GIVEN.PAL", given);
  for (const char* file : {"few.png", "keyed.png"}) fs::copy_file(kPictures / file, box / file);
  const RunResult run = RunImgconv(box, {"--set", "GAME.PAL", "--palette", "GIVEN", "few.png", "keyed.png"});
  ASSERT_EQ(run.status, 0) << run.out;
  // The given palette is copied out byte for byte, its repeated entries included. It was also
  // found as "GIVEN", without its extension.
  EXPECT_EQ(ReadFile(box / "GAME.PAL"), given);
  // The same colour gets the same index in both: keyed.png alone gives it.
  const RunResult alone = RunImgconv(box, {"--palette", "GIVEN", "keyed.png", "ALONE", "ALONE.PAL"});
  ASSERT_EQ(alone.status, 0) << alone.out;
  // Compares indices, not colours, so few.png coming first in the set must not sway the choice
  // among equal entries.
  EXPECT_EQ(ReadFile(box / "keyed.VKI"), ReadFile(box / "ALONE.VKI"));
}

TEST(Set, OutputsThatClashAreRefusedBeforeAnythingIsWritten) {
  // args is the whole command line; line need only occur somewhere in the output, so some rows
  // give just the part that matters.
  const struct {
    const char* what;
    std::vector<std::string> args;
    const char* line;
  } cases[] = {
      {"two pictures, one image", {"--set", "GAME.PAL", "few.png", "FEW.GIF"},
       "!! Destination file few.VKI and destination file FEW.VKI are the same file."},
      {"the palette is an image", {"--set", "FEW.vki", "few.png"}, "are the same file."},
      {"the palette is a picture", {"--set", "few.png", "few.png"}, "!! Source file few.png and palette file few.png"},
      {"a picture is missing", {"--set", "GAME.PAL", "few.png", "NONE.PNG"}, "!! Error opening source file NONE.PNG"},
      {"a picture where the palette goes", {"--set", "FEW.GIF", "few.png"}, "not a palette: it is not replaced"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    fs::copy_file(kPictures / "few.png", box / "few.png");
    // Differs from few.png in case and extension, so both pictures ask for the same image name
    // once case is ignored.
    fs::copy_file(kPictures / "picture.gif", box / "FEW.GIF");
    // A 1 x 1 image whose one pixel is 7. It stands where few.png's output would go, so a run that
    // wrote few.VKI before finding a later picture missing would change the snapshot.
    WriteFile(box / "few.VKI", Bytes{1, 0, 1, 0, 7});  // an image of old
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, c.args);
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.what << ": " << run.out;
    // Holds for every row: neither the old image nor a picture named as the palette may be
    // altered, and no new file may appear.
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

}  // namespace
