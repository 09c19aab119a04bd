// A conversion whose writing fails at any write leaves the previous image
// and palette files byte for byte, and no temporary file behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "sandbox.h"

namespace safety {
namespace {

// Older files of the kinds written, which alone they may replace.
const Bytes kOldImage("\x02\x00\x01\x00\x05\x06", 6);
const Bytes kOldPalette(768, '\x03');

struct Case {
  const char* name;
  const char* imageFile;    // existing image file, or "" for none
  const char* paletteFile;  // existing palette file, or "" for none
};

// The converter is always asked for PIC.VKI and PIC.PAL; an existing file
// whose name differs only in case is the one it must replace.
const Case kCases[] = {
    {"ExactNames", "PIC.VKI", "PIC.PAL"},
    {"OtherCase", "pic.vki", "Pic.Pal"},
    {"NoPreviousFiles", "", ""},
};

// Converts PIC.PCX into PIC.VKI and PIC.PAL with the nth write failing.
int Convert(Sandbox& box, int n) {
  return box.Run(IMGCONV_PATH, {"PIC.PCX", "PIC", "PIC.PAL"},
                 "VEK2_FAIL_WRITE=" + std::to_string(n));
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class ImgconvSafety : public testing::TestWithParam<Case> {};

TEST_P(ImgconvSafety, EveryFailedWriteKeepsThePreviousFiles) {
  const Case& c = GetParam();
  Sandbox box;
  const Bytes picture = ReadFile(FIXTURE_DIR "/picture.pcx");
  WriteFile(box / "PIC.PCX", picture);
  Folder before = {{"PIC.PCX", picture}};
  if (*c.imageFile) before[c.imageFile] = kOldImage;
  if (*c.paletteFile) before[c.paletteFile] = kOldPalette;
  for (const auto& [name, content] : before) WriteFile(box / name, content);

  int failures = 0;
  for (int n = 1; n <= 20; ++n) {
    SCOPED_TRACE("write " + std::to_string(n) + " fails");
    const int status = Convert(box, n);
    if (status == 0) break;
    ++failures;
    EXPECT_EQ(status, 1) << box.Output();
    EXPECT_EQ(box.Files(), before) << box.Output();
    EXPECT_EQ(box.Output().find("Conversion done."), std::string::npos);
    ASSERT_LT(n, 20) << "the conversion never succeeded";
  }
  EXPECT_GE(failures, 2) << "both the image and the palette write must be able to fail";

  // The conversion that succeeded replaced exactly the previous files.
  const Folder after = box.Files();
  const std::string image = *c.imageFile ? c.imageFile : "PIC.VKI";
  const std::string palette = *c.paletteFile ? c.paletteFile : "PIC.PAL";
  ASSERT_EQ(after.size(), 3u) << testing::PrintToString(after);
  ASSERT_TRUE(after.count(image) && after.count(palette)) << testing::PrintToString(after);
  EXPECT_EQ(after.at(image).substr(0, 4), Bytes("\x0c\x00\x09\x00", 4));
  EXPECT_EQ(after.at(image).size(), 12u * 9 + 4);
  EXPECT_EQ(after.at(palette).size(), 768u);
}

INSTANTIATE_TEST_SUITE_P(Files, ImgconvSafety, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The other modes write through the same staging: --tiles its map and
// palette, --to-png its picture. Whichever write fails, the old files stay.
TEST(ImgconvModesSafety, EveryFailedWriteKeepsThePreviousFiles) {
  const struct {
    const char* mode;
    std::vector<std::string> args;
    std::vector<std::string> outputs;
  } cases[] = {
      // A map's palette is written again only when --palette asks for it.
      {"--tiles", {"--tiles", "4x3", "--palette", "OLD.PAL", "PIC.PCX", "LEVEL", "LEVEL.PAL"},
       {"LEVEL.VKM", "LEVEL.PAL"}},
      {"--to-png", {"--to-png", "OLD.VKI", "OLD.PAL", "OUT.PNG"}, {"OUT.PNG"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Sandbox box;
    Folder before = {{"PIC.PCX", ReadFile(FIXTURE_DIR "/picture.pcx")},
                     {"OLD.VKI", Bytes("\x02\x00\x01\x00\x05\x06", 6)},
                     {"OLD.PAL", Bytes(768, '\x07')}};
    // Older files of the kinds written, which alone they may replace.
    before["LEVEL.PAL"] = Bytes(768, '\x08');
    before["OUT.PNG"] = "\x89PNG\r\n\x1a\nthe previous OUT.PNG";
    for (const auto& name : {"LEVEL.PAL", "OUT.PNG"}) {
      if (std::find(c.outputs.begin(), c.outputs.end(), name) == c.outputs.end()) before.erase(name);
    }
    // A map of one tile, of the tile size asked for.
    before["LEVEL.VKM"] = Bytes("\xD2\x04\x01\x00\x14\x00\x0F\x00\x04\x00\x03\x00", 12) +
                          Bytes("\x04\x00\x03\x00", 4) + Bytes(12, '\x05') + Bytes(40000, '\0');
    if (c.mode == std::string("--to-png")) before.erase("LEVEL.VKM");
    for (const auto& [name, content] : before) WriteFile(box / name, content);

    int failures = 0;
    for (int n = 1; n <= 20; ++n) {
      SCOPED_TRACE("write " + std::to_string(n) + " fails");
      const int status = box.Run(IMGCONV_PATH, c.args, "VEK2_FAIL_WRITE=" + std::to_string(n));
      if (status == 0) break;
      ++failures;
      EXPECT_EQ(status, 1) << box.Output();
      EXPECT_EQ(box.Files(), before) << box.Output();
      ASSERT_LT(n, 20) << "the conversion never succeeded";
    }
    EXPECT_EQ(failures, static_cast<int>(c.outputs.size())) << "every output's write must be able to fail";
    const Folder after = box.Files();
    EXPECT_EQ(after.size(), before.size()) << testing::PrintToString(after);
    for (const std::string& name : c.outputs) EXPECT_NE(after.at(name), before.at(name)) << name;
  }
}

}  // namespace
}  // namespace safety
