// Pictures from independent encoders: imgconv writes the pixels and the
// palette (shifted right by 2) that Pillow decodes from them, also where the
// encoder pads each line to an even length.
#include <gtest/gtest.h>

#include <string>

#include "pcx_builder.h"
#include "program_runner.h"

namespace {

// NAME.expected, as expected.py writes it.
struct Expected {
  int width = 0, height = 0;  // from the file's corners
  int stride = 0;             // bytes per encoded line
  int pillow_width = 0, pillow_height = 0;
  Bytes pixels;   // Pillow's, row by row
  Bytes palette;  // 8 bits a value
};

int Word(const Bytes& bytes, size_t offset) {
  return bytes[offset] | bytes[offset + 1] << 8;
}

Expected ReadExpected(const std::string& name) {
  const Bytes bytes = ReadFile(fs::path(FIXTURE_DIR) / (name + ".expected"));
  Expected e;
  e.width = Word(bytes, 0);
  e.height = Word(bytes, 2);
  e.stride = Word(bytes, 4);
  e.pillow_width = Word(bytes, 6);
  e.pillow_height = Word(bytes, 8);
  const size_t count = static_cast<size_t>(e.pillow_width * e.pillow_height);
  EXPECT_EQ(bytes.size(), 10 + count + 768) << name;
  e.pixels.assign(bytes.begin() + 10, bytes.begin() + 10 + static_cast<long>(count));
  e.palette.assign(bytes.end() - 768, bytes.end());
  return e;
}

class IndependentPicture : public ::testing::TestWithParam<const char*> {};

TEST_P(IndependentPicture, ConvertsToThePixelsAndPaletteAnotherDecoderReads) {
  const std::string name = GetParam();
  const Expected e = ReadExpected(name);
  Sandbox box;
  fs::copy_file(fs::path(FIXTURE_DIR) / (name + ".pcx"), box / "IN.PCX");

  const RunResult run = RunImgconv(box, {"IN.PCX", "OUT", "OUT.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_EQ(run.lines.back(), "Conversion done.");
  EXPECT_EQ(run.lines[run.lines.size() - 2],
            "Size: " + std::to_string(e.width) + "x" + std::to_string(e.height));

  const Bytes image = ReadFile(box / "OUT.VKI");
  ASSERT_EQ(image.size(), static_cast<size_t>(e.width * e.height + 4));
  EXPECT_EQ(Word(image, 0), e.width);
  EXPECT_EQ(Word(image, 2), e.height);

  // Padded lines or not, the pixels are Pillow's, row by row (netpbm_rows8
  // cuts Pillow's 16 x 6 rows into rows of 8).
  ASSERT_EQ(e.pillow_width * e.pillow_height, e.width * e.height);
  const auto width = static_cast<size_t>(e.width);
  for (size_t i = 0; i < width * static_cast<size_t>(e.height); ++i) {
    ASSERT_EQ(image[4 + i], e.pixels[i]) << "pixel " << i << " (row " << i / width
                                         << ", column " << i % width << ")";
  }

  const Bytes palette = ReadFile(box / "OUT.PAL");
  ASSERT_EQ(palette.size(), 768u);
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(palette[i], e.palette[i] >> 2) << "palette byte " << i;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, IndependentPicture,
                         ::testing::Values("rose70", "rose69", "netpbm_odd25", "netpbm_bands",
                                           "netpbm_rows8", "pillow_320x200", "pillow_odd15",
                                           "pillow_xmin"));

TEST(IndependentPicture320x200, GivesA64004ByteImageFile) {
  Sandbox box;
  fs::copy_file(fs::path(FIXTURE_DIR) / "pillow_320x200.pcx", box / "PIC.PCX");
  ASSERT_EQ(RunImgconv(box, {"PIC.PCX", "PIC", "PIC.PAL"}).status, 0);
  const Bytes image = ReadFile(box / "PIC.VKI");
  ASSERT_EQ(image.size(), 64004u);
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), (Bytes{0x40, 0x01, 0xC8, 0x00}));
}

}  // namespace
