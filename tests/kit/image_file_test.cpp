// Loading .VKI files: the extension rule, short, long, missing and
// malformed files, and a heap too full for the image.
#include <gtest/gtest.h>

#include <vector>

#include "kit/try_load.h"
#include "kit/vek2.h"
#include "kit_fixture.h"
#include "platform/heap.h"

namespace {

using kit_test::ExpectFatal;
using kit_test::PowerOnHeadless;
using kit_test::TempFolder;

// The bytes of a 16 x 16 image file: 10h 00h 10h 00h, then 256 pixels.
std::vector<uint8_t> SixteenBySixteen() {
  std::vector<uint8_t> bytes = {0x10, 0x00, 0x10, 0x00};
  for (int i = 0; i < 256; ++i) bytes.push_back(static_cast<uint8_t>(i));
  return bytes;
}

// Takes every block of the heap large enough for a 16 x 16 image; Give
// hands them back.
class FullHeap {
 public:
  FullHeap() {
    while (pc::MaxAvail() >= 260) {
      const uint32_t size = std::min<uint32_t>(pc::MaxAvail(), 65535);
      taken_.emplace_back(pc::GetMem(size), size);
    }
  }
  void Give() {
    for (const auto& [block, size] : taken_) pc::FreeMem(block, size);
    taken_.clear();
  }
  ~FullHeap() { Give(); }

 private:
  std::vector<std::pair<void*, uint32_t>> taken_;
};

class ImageFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PowerOnHeadless();
    ASSERT_TRUE(VekOpen(1));
  }
  void TearDown() override { VekClose(); }
  TempFolder folder_;
};

TEST_F(ImageFileTest, FindsTheFileByTheExtensionRule) {
  const std::pair<const char*, const char*> cases[] = {
      {"ARROW.VKI", "ARROW"},
      {"PTR.IMG", "PTR.IMG"},
      {"art.v2/ARROW.VKI", "art.v2/ARROW"},  // a dot in a folder doesn't count
  };
  for (const auto& [file, given] : cases) {
    SCOPED_TRACE(given);
    folder_.Write(file, SixteenBySixteen());
    VekImage image = nullptr;
    VekLoadImage(image, folder_.Name(given));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(std::vector<uint8_t>(image, image + 260), SixteenBySixteen());
    VekDeAllocImage(image);
  }
}

// A name of 252 characters without a dot: ".VKI" is added and the name cut
// back to 255 characters, so the file looked for ends in ".VK".
TEST_F(ImageFileTest, TheExtendedNameIsCutTo255Characters) {
  const std::string folder = folder_.Name("");
  const std::string name = folder + std::string(252 - folder.size(), 'A');
  const std::string file = name.substr(folder.size()) + ".VK";
  folder_.Write(file, SixteenBySixteen());
  VekImage image = nullptr;
  VekLoadImage(image, name);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(image, image + 260), SixteenBySixteen());
  VekDeAllocImage(image);

  const std::string missing = folder + std::string(254 - folder.size(), 'B');
  ExpectFatal(
      [&] {
        VekImage none = nullptr;
        VekLoadImage(none, missing);
      },
      "I/O Error", "File " + missing + ". not found.");
}

TEST_F(ImageFileTest, ALongerFileLoadsUpToItsImage) {
  std::vector<uint8_t> bytes = SixteenBySixteen();
  bytes.resize(400, 0xEE);
  folder_.Write("LONG.VKI", bytes);
  const uint32_t free = pc::MemAvail();
  VekImage image = nullptr;
  VekLoadImage(image, folder_.Name("LONG"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(image, image + 260), SixteenBySixteen());
  VekDeAllocImage(image);
  EXPECT_EQ(pc::MemAvail(), free);
}

TEST_F(ImageFileTest, AMissingFileIsNamedWithItsExtension) {
  const std::string name = folder_.Name("ARROW");
  ExpectFatal(
      [&] {
        VekImage image = nullptr;
        VekLoadImage(image, name);
      },
      "I/O Error", "File " + name + ".VKI not found.");
}

// Files that hold no whole image of the kit: each ends the program with
// the read report and reads nothing past a block.
TEST_F(ImageFileTest, FilesWithoutAWholeImageEndTheProgram) {
  std::vector<uint8_t> short16 = SixteenBySixteen();
  short16.resize(200);
  std::vector<uint8_t> huge(4 + 256 * 256, 0x00);
  huge[1] = huge[3] = 0x01;  // 256 x 256: 65540 bytes
  std::vector<uint8_t> oneOver(65536, 0x00);
  oneOver[0] = 2;
  oneOver[2] = 0xFE;
  oneOver[3] = 0x7F;  // 2 x 32766: one byte more than a block
  const std::pair<const char*, std::vector<uint8_t>> cases[] = {
      {"16 x 16 in 200 bytes", short16},
      {"empty", {}},
      {"three bytes", {0x10, 0x00, 0x10}},
      {"width 0", {0x00, 0x00, 0x10, 0x00, 1, 2, 3}},
      {"height -1", {0x02, 0x00, 0xFF, 0xFF, 1, 2, 3}},
      {"256 x 256 passes a block", huge},
      {"2 x 32766 passes a block by one byte", oneOver},
  };
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    PowerOnHeadless();
    ASSERT_TRUE(VekOpen(1));
    folder_.Write("BAD.VKI", bytes);
    const std::string name = folder_.Name("BAD");
    ExpectFatal(
        [&] {
          VekImage image = nullptr;
          VekLoadImage(image, name);
        },
        "I/O Error", "Unable to read in " + name + ".VKI");
  }
}

// 19 x 3449 pixels and the header fill a block of 65535 bytes exactly.
TEST_F(ImageFileTest, AnImageFillingAWholeBlockLoads) {
  std::vector<uint8_t> bytes(65535, 0x00);
  bytes[0] = 19;
  bytes[2] = 3449 & 0xFF;
  bytes[3] = 3449 >> 8;
  bytes[4 + 19 * 3449 - 1] = 0x42;
  folder_.Write("TALL.VKI", bytes);
  VekImage image = nullptr;
  VekLoadImage(image, folder_.Name("TALL"));
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(std::vector<uint8_t>(image, image + 65535), bytes);
  VekDeAllocImage(image);
}

TEST_F(ImageFileTest, AFullHeapLeavesTheVariableAsItWas) {
  folder_.Write("ARROW.VKI", SixteenBySixteen());
  std::vector<std::pair<void*, uint32_t>> taken;
  while (pc::MaxAvail() >= 260) {
    const uint32_t size = std::min<uint32_t>(pc::MaxAvail(), 65535);
    taken.emplace_back(pc::GetMem(size), size);
  }
  const uint32_t free = pc::MemAvail();
  VekImage image = nullptr;
  VekLoadImage(image, folder_.Name("ARROW"));
  EXPECT_EQ(image, nullptr);
  EXPECT_EQ(pc::MemAvail(), free);
  for (const auto& [block, size] : taken) pc::FreeMem(block, size);
}

// Memory short leaves the variable null without a report, as TILEDIT's
// pointer expects; the report of drawing that null image then says why.
TEST_F(ImageFileTest, AFullHeapIsSaidWhenTheImageIsUsed) {
  folder_.Write("ARROW.VKI", SixteenBySixteen());
  const std::string name = folder_.Name("ARROW");
  FullHeap full;
  const kit_test::Ending ending = kit_test::RunUntilExit([&] {
    VekImage image = nullptr;
    VekLoadImage(image, name);
    VekPutImage(image, 0, 0, false);
  });
  kit_test::ExpectFatalReport(ending, "Programming error occured", "Invalid pointer in function VekPutImage.");
  EXPECT_EQ(kit_test::ScreenRow(4), kit_test::Padded("Not enough memory to load " + name + ".VKI."));
}

// A load that succeeds after a short one forgets the shortage.
TEST_F(ImageFileTest, ANullImageAfterAGoodLoadIsJustAnInvalidPointer) {
  folder_.Write("ARROW.VKI", SixteenBySixteen());
  VekImage image = nullptr;
  {
    FullHeap full;
    VekLoadImage(image, folder_.Name("ARROW"));
  }
  VekLoadImage(image, folder_.Name("ARROW"));
  ASSERT_NE(image, nullptr);
  kit_test::ExpectFatal([] { VekPutImage(nullptr, 0, 0, false); }, "Programming error occured",
                        "Invalid pointer in function VekPutImage.");
  EXPECT_EQ(kit_test::ScreenRow(4), kit_test::Padded(""));
}

// Each failure gives its reason and leaves the variable and the heap as
// they were; the program goes on.
TEST_F(ImageFileTest, TryLoadImageSaysWhyInsteadOfEndingTheProgram) {
  std::vector<uint8_t> shortFile = SixteenBySixteen();
  shortFile.resize(200);
  folder_.Write("SHORT.VKI", shortFile);
  folder_.Write("ARROW.VKI", SixteenBySixteen());
  struct Case {
    const char* name;
    bool fullHeap;
    std::string reason;
  };
  const Case cases[] = {
      {"NONE", false, "File " + folder_.Name("NONE.VKI") + " not found."},
      {"SHORT", false, "Unable to read in " + folder_.Name("SHORT.VKI")},
      {"ARROW", true, "Not enough memory to load " + folder_.Name("ARROW.VKI") + "."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FullHeap full;
    if (!c.fullHeap) full.Give();
    const uint32_t free = pc::MemAvail();
    uint8_t mine[8] = {};
    VekImage image = mine;
    std::string reason;
    EXPECT_FALSE(VekTryLoadImage(image, folder_.Name(c.name), reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(image, mine);
    EXPECT_EQ(pc::MemAvail(), free);
  }
  VekImage image = nullptr;
  std::string reason;
  ASSERT_TRUE(VekTryLoadImage(image, folder_.Name("ARROW"), reason));
  EXPECT_EQ(std::vector<uint8_t>(image, image + 260), SixteenBySixteen());
  VekDeAllocImage(image);
}

}  // namespace
