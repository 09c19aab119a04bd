// The readers of the files pixel artists save: TGA, BMP's run-length and
// bit-field kinds, JPEG; each against what Pillow (or ImageMagick) decodes
// from a file another tool made.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

// Runs the converter on picture files, each in its own sandbox, and judges what it writes. Sound
// files go through the parameterised test, which looks up every pixel of the written image in the
// written palette and compares the colour with a reference dump. Damaged files go through a table
// of refusals, where the exit status, the message and a snapshot of the sandbox are checked. One
// damaged JPEG is expected to convert with a warning.
struct Case {
  const char* file;
  const char* reference;  // NAME.pillow, or NAME.magick
  const char* kind;       // the line the converter shows
  double max_error;       // 0: every colour kept exactly (at 6 bits)
};

class Reader : public ::testing::TestWithParam<Case> {};

TEST_P(Reader, GivesThePixelsTheReferenceDecodes) {
  const Case& c = GetParam();
  const std::string ref(c.reference);
  // The suffix picks the dump and the part before the first dot names it: "rle4.magick" reads
  // "rle4" with ".magick".
  const bool magick = ref.ends_with(".magick");
  const Pillow p = ReadPillow(ref.substr(0, ref.find('.')), magick ? ".magick" : ".pillow");
  Sandbox box;
  fs::copy_file(kPictures / c.file, box / c.file);
  const RunResult run = RunImgconv(box, {c.file, "OUT", "OUT.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find(std::string(c.file) + " : " + c.kind), std::string::npos) << run.out;
  const Bytes image = ReadFile(box / "OUT.VKI");
  const Bytes palette = ReadFile(box / "OUT.PAL");
  // Four header bytes, then one colour index a pixel. This stops the test on a wrong size, because
  // the loop below indexes the image by the reference's pixel count.
  ASSERT_EQ(image.size(), static_cast<size_t>(p.width * p.height + 4));
  // The width is stored low byte first; the shift binds tighter than the OR.
  EXPECT_EQ(image[0] | image[1] << 8, p.width);
  double total = 0;
  int opaque = 0;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    const uint8_t* px = &p.rgba[4 * i];
    // Alpha below 128 counts as transparent and must be index 0. Such pixels stay out of the mean,
    // since their colour is not shown.
    if (px[3] < 128) {
      ASSERT_EQ(image[4 + i], 0) << "pixel " << i << " is transparent";
      continue;
    }
    ++opaque;
    for (size_t ch = 0; ch < 3; ++ch) {
      // The palette holds three bytes an entry, so index 7 has its red, green and blue at bytes 21
      // to 23.
      const int kit = palette[3 * image[4 + i] + ch];
      if (c.max_error == 0) {
        ASSERT_EQ(kit, Round6(px[ch])) << "pixel " << i;
      }
      total += std::abs(Eight(kit) - px[ch]);
    }
  }
  // Each opaque pixel added three differences, hence the 3. With max_error 2.0 the mean may reach
  // 3.1.
  EXPECT_LE(total / (3.0 * opaque), c.max_error + 1.1) << "mean error";  // 1.1: the 6-bit rounding
}

INSTANTIATE_TEST_SUITE_P(
    Files, Reader,
    ::testing::Values(
        Case{"tga24.tga", "tga24.pillow", "TGA, 24-bit colour", 0},
        Case{"tga24rle.tga", "tga24rle.pillow", "TGA, 24-bit colour, run-length encoded", 0},
        Case{"tga32rle.tga", "tga32rle.pillow", "TGA, 32-bit colour, run-length encoded", 0},
        Case{"tga8.tga", "tga8.pillow", "TGA, 8-bit colour map", 0},
        Case{"tga8rle_pillow.tga", "tga8rle_pillow.pillow", "TGA, 8-bit colour map, run-length encoded", 0},
        Case{"tga_grey.tga", "tga_grey.pillow", "TGA, 8-bit greyscale, run-length encoded", 0},
        Case{"rle8.bmp", "rle8.pillow", "BMP, 8-bit palette, run-length encoded", 0},
        Case{"rle4.bmp", "rle4.magick", "BMP, 4-bit palette, run-length encoded", 0},
        Case{"fields32.bmp", "fields32.pillow", "BMP, 32-bit colour in bit fields", 0},
        Case{"photo.jpg", "photo.pillow", "JPEG, colour", 2.0},
        Case{"photo_grey.jpg", "photo_grey.pillow", "JPEG, greyscale", 0}),
    [](const auto& param) {
      // GoogleTest takes only letters, digits and underscores in a parameter's name, so tga24.tga
      // becomes tga24_tga. The cast matters because isalnum is undefined for negative char values.
      std::string name = param.param.file;
      for (char& ch : name) ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
      return name;
    });

// Damaged files of each new kind are refused with the reason and change
// nothing.
TEST(ReaderRefusal, DamagedFilesSayWhy) {
  // keep must be below the file's size, since resize would pad a shorter file with zeros instead
  // of cutting it.
  auto cut = [](const char* file, size_t keep) {
    Bytes b = ReadFile(kPictures / file);
    b.resize(keep);
    return b;
  };
  Bytes past_map = ReadFile(kPictures / "tga8.tga");
  past_map[5] = 10;  // a colour map of 10 entries: the pixels name up to 34
  Bytes fields16 = ReadFile(kPictures / "fields32.bmp");
  // Byte 28 is the low byte of the header's bits-per-pixel field. The compression field still says
  // bit fields, which gives the pairing the reader refuses.
  fields16[28] = 16;  // 16-bit pixels in bit fields, as 565 BMPs are
  const struct {
    const char* what;
    Bytes file;
    const char* error;
    const char* why;
  } cases[] = {
      {"BMP of 16 bits in bit fields", fields16, "!! Error while reading BMP file.",
       "16-bit colour in bit fields; save it as an 8-bit (or RLE), 24-bit or 32-bit BMP"},
      {"TGA cut short", cut("tga24rle.tga", 200), "!! Error while reading TGA file.", "is cut short"},
      {"TGA pixels past its map", past_map, "!! Error while reading TGA file.", "past its colour map"},
      {"RLE8 cut short", cut("rle8.bmp", 1200), "!! Error while reading BMP file.", "cut short"},
      {"JPEG cut short", cut("photo.jpg", 500), "", ""},  // libjpeg reads past it: a warning
      {"JPEG header only", cut("photo.jpg", 20), "!! Error while reading JPEG file.", "the JPEG data is damaged"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    // The name tells nothing of the format, so the reader named in the error must have been chosen
    // by the file's content.
    WriteFile(box / "IN.PIC", c.file);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"IN.PIC", "OUT", "OUT.PAL"});
    // An empty error marks the row that converts with a warning. It leaves the loop body early
    // because its output files rightly change the sandbox.
    if (!*c.error) {
      EXPECT_EQ(run.status, 0) << c.what << ": " << run.out;
      EXPECT_NE(run.out.find("Warning: the JPEG file is damaged"), std::string::npos) << run.out;
      continue;
    }
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.error), std::string::npos) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.why), std::string::npos) << c.what << ": " << run.out;
    // The snapshot was taken after the input was written, so a partial image or palette left
    // behind by a refused run shows up here.
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

}  // namespace
