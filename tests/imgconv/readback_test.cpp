// The kit's loaders read what imgconv writes back unchanged.
#include <gtest/gtest.h>

#include <string>

#include "kit/vek2.h"
#include "pcx_builder.h"
#include "platform/machine.h"
#include "program_runner.h"

namespace {

// The parameter is a fixture's name without its extension.
class KitReadsConversion : public ::testing::TestWithParam<const char*> {};

TEST_P(KitReadsConversion, ImageAndPaletteLoadAsWritten) {
  Sandbox box;
  fs::copy_file(fs::path(FIXTURE_DIR) / (std::string(GetParam()) + ".pcx"), box / "IN.PCX");
  ASSERT_EQ(RunImgconv(box, {"IN.PCX", "OUT", "OUT.PAL"}).status, 0);
  const Bytes image_file = ReadFile(box / "OUT.VKI");
  // Both files are read through the sandbox path before the kit is involved, as the reference for
  // what its loaders return.
  const Bytes palette_file = ReadFile(box / "OUT.PAL");

  const fs::path previous = fs::current_path();
  // The loaders below get bare names, so they look in the current folder; the earlier one is put
  // back at the end for later tests.
  fs::current_path(box.work());
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  pc::PowerOn(config);

  VekImage image = nullptr;
  VekLoadImage(image, "OUT");  // ".VKI" added by the kit's rule
  ASSERT_NE(image, nullptr);
  // The loaded image has the file's layout, size words included, so the file's length says how
  // many bytes to compare.
  EXPECT_EQ(Bytes(image, image + image_file.size()), image_file);
  VekDeAllocImage(image);

  uint8_t palette[kPaletteSize] = {};
  EXPECT_TRUE(VekLoadPalette("OUT.PAL", palette));
  EXPECT_EQ(Bytes(palette, palette + kPaletteSize), palette_file);

  fs::current_path(previous);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, KitReadsConversion,
                         ::testing::Values("pillow_320x200", "rose69", "pillow_xmin"));

}  // namespace
