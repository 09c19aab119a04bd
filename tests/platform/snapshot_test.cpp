/*
 * Checks the files that a script's snap and raw commands write. A test powers on with the script,
 * paints the display memory and the DAC, and then reads the mouse, which is the tick that makes
 * the waiting commands run. The file is then compared with the memory of the machine, which must
 * still be powered on at that point.
 */
#include <gtest/gtest.h>
#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

#include "headless.h"
#include "platform/mouse.h"
#include "platform/vga.h"
#include "temp_folder.h"

namespace {

struct Png {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<png_color> palette;
  std::vector<uint8_t> pixels;
};

// Reads an 8-bit indexed PNG back with libpng, as any viewer would.
Png ReadPng(const std::string& path) {
  Png result;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  // A file that can't be opened gives a size of 0 and no pixels, so the size checks fail and
  // pixels.at(0) throws.
  if (!file) return result;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // On an error libpng jumps back to this point with a nonzero value; the reading is then skipped
  // and the cleanup below still runs.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_read_info(png, info);
    png_get_IHDR(png, info, &result.width, &result.height, &result.bit_depth, &result.colour_type, nullptr,
                 nullptr, nullptr);
    png_colorp colours = nullptr;
    int count = 0;
    // Copied because the colours belong to info, which is destroyed before the return.
    if (png_get_PLTE(png, info, &colours, &count)) result.palette.assign(colours, colours + count);
    // One byte a pixel, which holds for the 8-bit indexed files read here; no conversion is asked
    // for, so the bytes are palette indices.
    result.pixels.resize(static_cast<size_t>(result.width) * result.height);
    for (png_uint_32 y = 0; y < result.height; ++y) png_read_row(png, result.pixels.data() + y * result.width, nullptr);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return result;
}

void ReadMotion() {
  pc::MouseRegisters regs;
  regs.AX = pc::kMouseMotion;
  pc::MouseInterrupt(regs);
}

class SnapshotTest : public ::testing::Test {
 protected:
  void TearDown() override { pc::PowerOff(); }

  // A screen of diagonal stripes and a DAC with known values at the ends of
  // the 6-bit range.
  static void PaintKnownScreen() {
    pc::BiosSetVideoMode(pc::kModeGraphics);
    uint8_t* screen = pc::DisplayMemory();
    // Column plus row, modulo 7: only entries 0 to 6 appear, the seven that are set below. The
    // first pixel of row 1 is (0 + 1) % 7 = 1.
    for (int i = 0; i < pc::kDisplaySize; ++i) screen[i] = static_cast<uint8_t>((i % 320 + i / 320) % 7);
    // Set once: the DAC moves on to the next entry after three data writes, in the order red,
    // green, blue.
    pc::OutPortB(pc::kDacWriteIndex, 0);
    const uint8_t values[] = {0, 1, 2, 31, 32, 62, 63};
    for (uint8_t v : values) {
      pc::OutPortB(pc::kDacData, v);
      pc::OutPortB(pc::kDacData, static_cast<uint8_t>(63 - v));
      pc::OutPortB(pc::kDacData, v / 2);
    }
  }

  vek2_test::TempFolder dir;
};

TEST_F(SnapshotTest, SnapWritesTheScreenAsAnIndexedPngWithTheDacAsPalette) {
  // The slash binds tighter than the plus, so the path is built first and then put between the
  // command and the newline.
  PowerOnHeadless("snap " + dir / "shot.png" + "\n");
  PaintKnownScreen();
  ReadMotion();

  Png png = ReadPng(dir / "shot.png");
  EXPECT_EQ(png.width, 320u);
  EXPECT_EQ(png.height, 200u);
  EXPECT_EQ(png.bit_depth, 8);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  ASSERT_EQ(png.palette.size(), 256u);
  // (v x 255 + 31) / 63 for v = 0, 1, 2, 31, 32, 62, 63
  // and for their complements 63 - v
  const uint8_t red[] = {0, 4, 8, 125, 130, 251, 255};
  const uint8_t green[] = {255, 251, 247, 130, 125, 4, 0};
  for (size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(png.palette[i].red, red[i]) << "entry " << i;
    EXPECT_EQ(png.palette[i].green, green[i]) << "entry " << i;
  }
  // Entry 5 was painted with v = 62, so its blue is 62 / 2 = 31, which scales to 7936 / 63 = 125.
  EXPECT_EQ(png.palette[5].blue, (31 * 255 + 31) / 63);
  ASSERT_EQ(png.pixels.size(), static_cast<size_t>(pc::kDisplaySize));
  EXPECT_TRUE(std::equal(png.pixels.begin(), png.pixels.end(), pc::DisplayMemory()));
}

TEST_F(SnapshotTest, RawHoldsDisplayMemoryThenTheSixBitDac) {
  PowerOnHeadless("raw " + dir / "screen.raw" + "\n");
  PaintKnownScreen();
  ReadMotion();

  std::ifstream file(dir / "screen.raw", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // 320 x 200 = 64000 pixels and 256 x 3 = 768 DAC bytes.
  ASSERT_EQ(bytes.size(), 64768u);
  EXPECT_TRUE(std::equal(bytes.begin(), bytes.begin() + 64000, pc::DisplayMemory()));
  EXPECT_TRUE(std::equal(bytes.begin() + 64000, bytes.end(), pc::DacTable()));
  // The red of entry 6, still 63 and not scaled to 255 as in the PNG.
  EXPECT_EQ(bytes[64000 + 6 * 3], 63);
}

TEST_F(SnapshotTest, SnapsTakeTheScreenAsItIsAtTheirTick) {
  PowerOnHeadless("snap " + dir / "before.png" + "\nidle 1\nsnap " + dir / "after.png" + "\n");
  pc::BiosSetVideoMode(pc::kModeGraphics);
  ReadMotion();
  // Written between the two ticks: the first read took "before.png" and the idle, the second takes
  // "after.png", so only the later file may show the 5.
  pc::DisplayMemory()[0] = 5;
  ReadMotion();
  EXPECT_EQ(ReadPng(dir / "before.png").pixels.at(0), 0);
  EXPECT_EQ(ReadPng(dir / "after.png").pixels.at(0), 5);
}

}  // namespace
