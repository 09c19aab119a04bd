// Loading .PAL files: the extension rule, short, long and missing files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "kit/try_load.h"
#include "kit/vek2.h"
#include "kit_fixture.h"

namespace {

using kit_test::ExpectFatal;
using kit_test::PowerOnHeadless;
using kit_test::TempFolder;

// The bytes run 0 to 60 and start over, so each fits the DAC's six bits. A byte depends on its
// index alone, which makes the first 768 bytes of Ramp(800) equal to Ramp(768); the tests of
// longer files rely on that.
std::vector<uint8_t> Ramp(size_t size) {
  std::vector<uint8_t> bytes(size);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(i % 61);
  return bytes;
}

TEST(VekLoadPalette, FindsTheFileByTheExtensionRule) {
  // Each row: the file there, the name given.
  const std::pair<const char*, const char*> cases[] = {
      {"GAME.PAL", "GAME"},
      {"GAME.DAT", "GAME.DAT"},
      {"v1.2/GAME.PAL", "v1.2/GAME"},  // a dot in a folder doesn't count: the file's own name has none
  };
  for (const auto& [file, given] : cases) {
    SCOPED_TRACE(given);
    PowerOnHeadless();
    TempFolder folder;
    // Each row gets a folder of its own holding this one file, so a name can't be satisfied by
    // what an earlier row wrote.
    folder.Write(file, Ramp(768));
    uint8_t palette[kPaletteSize] = {};
    EXPECT_TRUE(VekLoadPalette(folder.Name(given), palette));
    EXPECT_EQ(0, std::memcmp(palette, Ramp(768).data(), kPaletteSize));
  }
}

// ".PAL" after 252 characters is cut back to ".PA": 255 characters in all.
TEST(VekLoadPalette, TheExtendedNameIsCutTo255Characters) {
  PowerOnHeadless();
  TempFolder folder;
  const std::string prefix = folder.Name("");
  // The limit counts the folder's path too, so the P's only fill what the prefix leaves of 252
  // characters. The subtraction is unsigned: a temp folder path longer than 252 would wrap it.
  const std::string name = prefix + std::string(252 - prefix.size(), 'P');
  folder.Write(name.substr(prefix.size()) + ".PA", Ramp(768));
  uint8_t palette[kPaletteSize] = {};
  EXPECT_TRUE(VekLoadPalette(name, palette));
  EXPECT_EQ(0, std::memcmp(palette, Ramp(768).data(), kPaletteSize));
}

TEST(VekLoadPalette, TakesTheFirst768BytesOfALongerFile) {
  PowerOnHeadless();
  TempFolder folder;
  std::vector<uint8_t> bytes = Ramp(800);
  // The ramp would have 36 here (768 % 61). 0xEE occurs nowhere in the ramp, so one byte read too
  // many would replace the 0x55 kept behind the buffer.
  bytes[768] = 0xEE;
  folder.Write("LONG.PAL", bytes);
  uint8_t palette[kPaletteSize + 1] = {};
  palette[kPaletteSize] = 0x55;
  EXPECT_TRUE(VekLoadPalette(folder.Name("LONG"), palette));
  EXPECT_EQ(0, std::memcmp(palette, bytes.data(), kPaletteSize));
  EXPECT_EQ(palette[kPaletteSize], 0x55);
}

TEST(VekLoadPalette, AShortFileEndsTheProgram) {
  PowerOnHeadless();
  TempFolder folder;
  // One byte less than the 256 entries of 3 bytes need.
  folder.Write("SHORT.PAL", Ramp(767));
  const std::string name = folder.Name("SHORT");
  uint8_t palette[kPaletteSize];
  ExpectFatal([&] { VekLoadPalette(name, palette); }, "I/O Error",
              "Unable to read " + name + ".PAL");
}

TEST(VekLoadPalette, AMissingFileIsNamedWithItsExtension) {
  PowerOnHeadless();
  ASSERT_TRUE(VekOpen(1));
  TempFolder folder;
  const std::string name = folder.Name("X");
  uint8_t palette[kPaletteSize];
  ExpectFatal([&] { VekLoadPalette(name, palette); }, "I/O Error",
              "File " + name + ".PAL not found.");
}

// A palette that can't be loaded leaves the buffer as it was and says why.
TEST(VekTryLoadPalette, SaysWhyAndKeepsTheBufferOnFailure) {
  PowerOnHeadless();
  TempFolder folder;
  folder.Write("SHORT.PAL", Ramp(767));
  folder.Write("GOOD.PAL", Ramp(800));
  const std::pair<const char*, std::string> cases[] = {
      {"NONE", "File " + folder.Name("NONE.PAL") + " not found."},
      {"SHORT", "Unable to read " + folder.Name("SHORT.PAL")},
  };
  for (const auto& [name, expected] : cases) {
    SCOPED_TRACE(name);
    uint8_t palette[kPaletteSize];
    // 0x2A in every byte gives away even a partial read: the 767 bytes of SHORT.PAL start 0, 1, 2
    // and would show in the comparison below.
    std::memset(palette, 0x2A, sizeof palette);
    std::string reason;
    EXPECT_FALSE(VekTryLoadPalette(folder.Name(name), palette, reason));
    EXPECT_EQ(reason, expected);
    EXPECT_EQ(std::vector<uint8_t>(palette, palette + kPaletteSize), std::vector<uint8_t>(kPaletteSize, 0x2A));
  }
  uint8_t palette[kPaletteSize] = {};
  std::string reason;
  EXPECT_TRUE(VekTryLoadPalette(folder.Name("GOOD"), palette, reason));
  EXPECT_EQ(0, std::memcmp(palette, Ramp(768).data(), kPaletteSize));
}

}  // namespace
