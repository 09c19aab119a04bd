// A PCX picture's palette: a 0Ch byte and 768 colour bytes after the pixel
// data. A file cut anywhere in them is refused, whatever tool wrote it; one
// with exactly the 768 colour bytes and no 0Ch converts with a warning.
#include <gtest/gtest.h>

#include "program_runner.h"

namespace {

constexpr size_t kPalette = 768;

TEST(PcxPalette, CutShortIsRefusedAndAMissingMarkerWarned) {
  // Made by ImageMagick, Pillow and netpbm (fixtures/make_fixtures.sh).
  for (const char* fixture : {"rose70.pcx", "pillow_odd15.pcx", "netpbm_bands.pcx"}) {
    const Bytes whole = ReadFile(fs::path(FIXTURE_DIR) / fixture);
    ASSERT_GT(whole.size(), 128 + kPalette + 1);
    ASSERT_EQ(whole[whole.size() - kPalette - 1], 0x0C) << fixture;
    Bytes unmarked = whole;
    unmarked.erase(unmarked.end() - static_cast<std::ptrdiff_t>(kPalette) - 1);
    const struct {
      const char* what;
      Bytes file;
      int status;
    } cases[] = {
        {"one byte cut", Bytes(whole.begin(), whole.end() - 1), 1},
        {"half the palette cut", Bytes(whole.begin(), whole.end() - kPalette / 2), 1},
        {"all but the 0Ch cut", Bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(kPalette)), 1},
        {"the whole palette cut", Bytes(whole.begin(), whole.end() - static_cast<std::ptrdiff_t>(kPalette) - 1), 1},
        {"no 0Ch before the colours", unmarked, 0},
    };
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(fixture) + ": " + c.what);
      Sandbox box;
      WriteFile(box / "IN.PCX", c.file);
      const RunResult run = RunImgconv(box, {"IN.PCX", "OUT", "OUT.PAL"});
      EXPECT_EQ(run.status, c.status) << run.out;
      if (c.status != 0) {
        ASSERT_GE(run.lines.size(), 2u);
        EXPECT_EQ(run.lines[run.lines.size() - 2], "!! Error while reading PCX file.");
        EXPECT_EQ(run.lines.back().rfind("the palette is cut short", 0), 0u) << run.lines.back();
        EXPECT_EQ(box.Snapshot().size(), 1u);  // nothing written
      } else {
        EXPECT_NE(run.out.find("Warning: no 0Ch byte stands before the palette"), std::string::npos) << run.out;
        const Bytes palette = ReadFile(box / "OUT.PAL");
        ASSERT_EQ(palette.size(), kPalette);
        for (size_t i = 0; i < kPalette; ++i) ASSERT_EQ(palette[i], whole[whole.size() - kPalette + i] >> 2) << i;
      }
    }
  }
}

}  // namespace
