// The PCX reader, in process: decoding rules, header limits, the palette,
// the name rule and the info lines.
#include "imgconv/pcx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "imgconv/read_picture.h"
#include "pcx_builder.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test runs in a fresh folder on a machine just powered on.
class PcxReader : public ::testing::Test {
 protected:
  // The old folder is noted before the change so that TearDown can go back to it. From here on,
  // plain names such as "T.PCX" lie in the temporary folder.
  void SetUp() override {
    previous_ = fs::current_path();
    fs::current_path(folder_.path());
    PowerOn(pc::kDefaultHeapSize);
  }

  // Runs before the members are destroyed, so the process has left the temporary folder by the
  // time folder_ goes away; some systems won't delete a current folder.
  void TearDown() override { fs::current_path(previous_); }

  // Can be called again in the middle of a test to get an empty screen with the cursor at the top.
  void PowerOn(uint32_t heap_size) {
    pc::MachineConfig config;
    config.video = pc::Video::headless;
    config.heap_size = heap_size;
    pc::PowerOn(config);
  }

  // Reads name as the converter does (the name rule, the whole file, the
  // decoder) and, on success, takes the pixels and the 6-bit palette out.
  bool Load(const std::string& name, Bytes* pixels = nullptr, int* width = nullptr,
            int* height = nullptr) {
    const PictureFile file = ReadPictureFile(name, PictureLimits{});
    if (!file.read.picture) {
      // A refusal has to come with a message, so each test that expects Load to fail checks this
      // as well.
      EXPECT_FALSE(file.read.problem.empty()) << name;
      return false;
    }
    const Picture& picture = *file.read.picture;
    EXPECT_EQ(file.format, "PCX") << name;
    if (width) *width = picture.width;
    if (height) *height = picture.height;
    if (pixels) *pixels = picture.pixels;
    EXPECT_EQ(picture.colours.size(), 256u) << name;
    // The check above doesn't stop the test, so the loop keeps its own bound of 256 and can't
    // write past palette_ if more colours arrive.
    for (size_t i = 0; i < picture.colours.size() && i < 256; ++i) {
      palette_[3 * i] = static_cast<uint8_t>(picture.colours[i].r >> 2);
      palette_[3 * i + 1] = static_cast<uint8_t>(picture.colours[i].g >> 2);
      palette_[3 * i + 2] = static_cast<uint8_t>(picture.colours[i].b >> 2);
    }
    return true;
  }

  // Filled by a successful Load only; after a refusal it still holds what the last success left.
  uint8_t palette_[768] = {};
  vek2_test::TempFolder folder_;
  fs::path previous_;
};

// Rows and columns count from 1, as on the console.
std::string ScreenLine(int row) {
  std::string line;
  for (int column = 1; column <= pc::console::kColumns; ++column) {
    line += pc::console::ScreenChar(column, row);
  }
  // On a blank row find_last_not_of gives npos, and adding 1 wraps it to 0, so the result is an
  // empty string.
  return line.substr(0, line.find_last_not_of(' ') + 1);
}

struct DecodeCase {
  const char* what;
  int width, height;
  Bytes data;
  Bytes pixels;
  // Passed on to PcxFile, which writes the picture's width for a negative value. 0 is written as
  // it is, so it can serve as a case of its own.
  int bytes_per_line = -1;  // the width
};

TEST_F(PcxReader, DecodesLiteralsAndRunsIntoRowsOfTheWidth) {
  // Lines are cut from the decoded stream, not from the file's bytes. With width 3 and 4 bytes a
  // line, 1, 2, C3h 09h, 5, 6 decodes to 1 2 9 9 | 9 5 6; the fourth value is padding, which
  // leaves 1 2 9 and 9 5 6.
  const DecodeCase cases[] = {
      {"literals", 2, 2, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"C3h 07h is three pixels of 7", 3, 1, {0xC3, 7}, {7, 7, 7}},
      {"a run of 0 stores nothing and eats its value", 2, 1, {0xC0, 7, 5, 6}, {5, 6}},
      {"FFh 07h is 63 pixels of 7", 63, 1, {0xFF, 7}, Bytes(63, 7)},
      {"colour 200 comes from a run of one", 2, 1, {0xC1, 200, 9}, {200, 9}},
      {"a lone C8h is a run of 8", 8, 1, {0xC8, 5}, Bytes(8, 5)},
      {"a run goes on into the next row", 3, 2, {1, 2, 0xC3, 9, 4}, {1, 2, 9, 9, 9, 4}},
      {"a run past the last pixel is cut", 2, 2, {0xFF, 3}, {3, 3, 3, 3}},
      {"the padding of lines longer than the width is dropped", 3, 2,
       {1, 2, 3, 0, 4, 5, 6, 0}, {1, 2, 3, 4, 5, 6}, 4},
      {"a run may cover a line's padding and go on", 3, 2, {1, 2, 0xC3, 9, 5, 6}, {1, 2, 9, 9, 5, 6}, 4},
      {"the last line needs no padding", 3, 2, {1, 2, 3, 0, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 4},
      {"a bytes-per-line field below the width is not used", 3, 2, {1, 2, 3, 4, 5, 6},
       {1, 2, 3, 4, 5, 6}, 2},
      {"nor is one of 0", 3, 2, {1, 2, 0xC3, 9, 4}, {1, 2, 9, 9, 9, 4}, 0},
  };
  for (const auto& c : cases) {
    WriteFile("T.PCX", PcxFile(SizeCorners(c.width, c.height), c.data, TestPalette(), 5,
                               c.bytes_per_line));
    Bytes pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(Load("T.PCX", &pixels, &width, &height)) << c.what;
    EXPECT_EQ(width, c.width) << c.what;
    EXPECT_EQ(height, c.height) << c.what;
    EXPECT_EQ(pixels, c.pixels) << c.what;
  }
}

TEST_F(PcxReader, PaletteIsTheLast768BytesShiftedRightBy2) {
  const Bytes source = TestPalette();
  Bytes expected(768);
  for (size_t i = 0; i < 768; ++i) expected[i] = static_cast<uint8_t>(source[i] >> 2);
  // The third byte tells shifting from rounding: 3 >> 2 is 0, while rounding to the nearest 6-bit
  // value would give 1.
  EXPECT_EQ((Bytes{expected[0], expected[1], expected[2]}), (Bytes{63, 32, 0}));

  // With the 0Ch marker, and without it and with stray bytes in front.
  Bytes marked = PcxFile(SizeCorners(2, 1), {1, 2}, source);
  // The empty palette makes PcxFile leave out both the 0Ch and the colours. The two EEh bytes then
  // stand between the pixels and the colours added below, so the palette is found only by counting
  // back from the end of the file.
  Bytes unmarked = PcxFile(SizeCorners(2, 1), {1, 2, 0xEE, 0xEE}, {});
  unmarked.insert(unmarked.end(), source.begin(), source.end());
  for (const Bytes& file : {marked, unmarked}) {
    WriteFile("P.PCX", file);
    ASSERT_TRUE(Load("P.PCX"));
    EXPECT_EQ(Bytes(palette_, palette_ + 768), expected);
  }
}

TEST_F(PcxReader, OnlyTheCornersDifferenceCounts) {
  const struct {
    // Both corners belong to the picture, so a side is max - min + 1: 329 - 10 + 1 = 320. From
    // 32767 to -32768 that is -65534, which in 16 bits is 2.
    PcxCorners corners;
    int width, height;
  } cases[] = {
      {{10, 0, 329, 0}, 320, 1},
      {{-5, -3, -4, -2}, 2, 2},
      {{32767, 0, -32768, 0}, 2, 1},  // 16-bit arithmetic wraps round
      {{-32768, 0, 32767, 0}, 0, 1},  // 65536 wraps to 0: refused
  };
  for (const auto& c : cases) {
    const int pixels = c.width > 0 ? c.width * c.height : 0;
    WriteFile("C.PCX", PcxFile(c.corners, Bytes(static_cast<size_t>(pixels), 1)));
    int width = 0, height = 0;
    const bool loaded = Load("C.PCX", nullptr, &width, &height);
    if (c.width > 0) {
      ASSERT_TRUE(loaded) << c.width;
      EXPECT_EQ(width, c.width);
      EXPECT_EQ(height, c.height);
    } else {
      EXPECT_FALSE(loaded);
    }
  }
}

TEST_F(PcxReader, TakesTheLargestPictureAKitImageHolds) {
  // 19 x 3449 = 65531 pixels: a block of exactly 65535 bytes.
  Bytes data;
  // 1040 runs of 63 make 65520 pixels. The last run covers the remaining 11 and goes past the end,
  // where it must be cut.
  for (int left = 65531; left > 0; left -= 63) data.insert(data.end(), {0xFF, 42});
  WriteFile("MAX.PCX", PcxFile({0, 0, 18, 3448}, data));
  Bytes pixels;
  ASSERT_TRUE(Load("MAX.PCX", &pixels));
  EXPECT_EQ(pixels, Bytes(65531, 42));
}

TEST_F(PcxReader, RefusesBadFiles) {
  // The sound file the damaged ones start from; not_pcx differs from it in its first byte only.
  const Bytes good = PcxFile(SizeCorners(4, 4), Bytes(16, 1));
  Bytes not_pcx = good;
  not_pcx[0] = 11;
  Bytes short_header(good.begin(), good.begin() + 100);
  // 700 pixels where 40 x 40 needs 1600, and no palette after them.
  Bytes short_data = PcxFile(SizeCorners(40, 40), Bytes(700, 1), {});
  Bytes short_file = PcxFile(SizeCorners(2, 2), {1, 2, 3, 4}, {});

  // The corners give a width of 4 - 5 + 1 = 0 and a height of 0 - 3 + 1 = -2. 4 x 16383 is 65532
  // pixels, one more than the largest picture accepted above.
  const struct {
    const char* what;
    Bytes file;
  } cases[] = {
      {"manufacturer isn't 10", not_pcx},
      {"version 3", PcxFile(SizeCorners(4, 4), Bytes(16, 1), TestPalette(), 3)},
      {"header shorter than 128 bytes", short_header},
      {"width 0", PcxFile({5, 0, 4, 3}, Bytes(16, 1))},
      {"negative height", PcxFile({0, 3, 3, 0}, Bytes(16, 1))},
      {"65536 pixels", PcxFile(SizeCorners(256, 256), Bytes(2000, 0xFF))},
      {"65532 pixels", PcxFile(SizeCorners(4, 16383), Bytes(2000, 0xFF))},
      {"data ends before the last pixel", short_data},
      {"data ends at once", PcxFile(SizeCorners(2, 2), {}, {})},
      {"too short to hold a palette", short_file},
  };
  for (const auto& c : cases) {
    WriteFile("BAD.PCX", c.file);
    EXPECT_FALSE(Load("BAD.PCX")) << c.what;
  }
  EXPECT_FALSE(Load("MISSING.PCX"));
}

TEST(PcxNameRule, AddsPcxOnlyToNamesWithoutADot) {
  // With ".PCX" the name would have 257 characters; the cut to 255 leaves ".P".
  const std::string long_name(253, 'A');
  const struct {
    std::string name, file;
  } cases[] = {
      {"PIC", "PIC.PCX"},
      {"PIC.PCX", "PIC.PCX"},
      {"PICS.DIR/PIC", "PICS.DIR/PIC.PCX"},  // only the file's own name counts
      {"PIC.", "PIC."},
      {long_name, long_name + ".P"},  // cut to 255 characters
  };
  for (const auto& c : cases) EXPECT_EQ(PcxFileName(c.name), c.file) << c.name;
}

TEST_F(PcxReader, OpensTheNameAfterTheRule) {
  fs::create_directory("PICS.DIR");
  const Bytes file = PcxFile(SizeCorners(2, 1), {1, 2});
  WriteFile("PIC.PCX", file);
  WriteFile("PICS.DIR/PIC.PCX", file);
  EXPECT_TRUE(Load("PIC"));
  EXPECT_TRUE(Load("PICS.DIR/PIC"));  // the folder's dot doesn't keep ".PCX" off
  // The dot in "./" belongs to the folder part, so ".PCX" is still added.
  EXPECT_TRUE(Load("./PIC"));
}

TEST_F(PcxReader, ShowPcxInfoPrintsVersionAndSizeOfVersion5FilesOnly) {
  // Corners away from 0 show that the size is worked out: 10 - 3 + 1 and 11 - 4 + 1 are both 8.
  WriteFile("A.PCX", PcxFile({3, 4, 10, 11}, Bytes(64, 1)));
  WriteFile("OLD.PCX", PcxFile(SizeCorners(8, 8), Bytes(64, 1), TestPalette(), 3));
  // The first two bytes are those of a version 5 file, but it ends long before the 128 header
  // bytes do.
  WriteFile("STUB.PCX", Bytes{10, 5, 1});

  WriteFile("NEG.PCX", PcxFile({5, 0, 2, 7}, Bytes(64, 1)));

  ShowPcxInfo("A");
  EXPECT_EQ(ScreenLine(1), "A.PCX : PCX File Version 3.0");
  EXPECT_EQ(ScreenLine(2), "Size: 8x8");
  // The screen isn't cleared between the two calls, so this output follows on rows 3 and 4.
  ShowPcxInfo("NEG.PCX");  // the header is shown as it is, unchecked
  EXPECT_EQ(ScreenLine(3), "NEG.PCX : PCX File Version 3.0");
  EXPECT_EQ(ScreenLine(4), "Size: -2x8");

  for (const char* silent : {"OLD.PCX", "STUB.PCX", "MISSING.PCX"}) {
    // Clears what the calls above printed, so that an empty first row means something.
    PowerOn(pc::kDefaultHeapSize);
    ShowPcxInfo(silent);
    EXPECT_EQ(ScreenLine(1), "") << silent;
    // The cursor still on row 1 shows that not even an empty line was printed, which the row's
    // text alone couldn't tell.
    EXPECT_EQ(pc::console::WhereY(), 1) << silent;
  }
}

}  // namespace
