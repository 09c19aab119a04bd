/*
 * Checks the file layer against real files in a temporary folder. Names are first resolved without
 * regard to case, and opening, creating, replacing and erasing all act on the name found that way.
 * Reads and writes report a count and leave a status behind, and planned write failures exercise
 * the error path. The tests prepare and inspect files with standard streams, so the layer is not
 * checked by its own code.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "headless.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The temporary stream closes at the end of the statement, so the contents are in the file when
// Put returns.
void Put(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A file that cannot be opened gives an empty string, so tests for absence ask fs::exists instead.
std::string Get(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { PowerOnHeadless(); }
  void TearDown() override { pc::PowerOff(); }
  vek2_test::TempFolder dir;
};

TEST_F(FilesTest, LookupPrefersTheExactNameThenIgnoresCase) {
  Put(dir / "level1.vkm", "lower");
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"level1.vkm", "level1.vkm"},
      {"LEVEL1.VKM", "level1.vkm"},
      {"Level1.Vkm", "level1.vkm"},
      {"LEVEL2.VKM", "LEVEL2.VKM"},  // no match: the name stays as asked
  };
  for (const Case& c : cases) EXPECT_EQ(pc::ResolveName(dir / c.asked), dir / c.found) << c.asked;

  // Needs a file system that tells case apart; elsewhere this would overwrite level1.vkm instead
  // of adding a second file.
  Put(dir / "LEVEL1.VKM", "upper");  // now both exist: the exact one wins
  EXPECT_EQ(pc::ResolveName(dir / "LEVEL1.VKM"), dir / "LEVEL1.VKM");
  EXPECT_EQ(pc::ResolveName(dir / "level1.vkm"), dir / "level1.vkm");
  // Neither file matches exactly, and 'E' (0x45) sorts before 'e' (0x65).
  EXPECT_EQ(pc::ResolveName(dir / "Level1.vkm"), dir / "LEVEL1.VKM");  // first in byte order
}

TEST_F(FilesTest, LookupIgnoresCaseInEveryPartOfAPath) {
  fs::create_directories(dir.path() / "Levels/Art");
  Put(dir / "Levels/Art/Pic.pcx", "picture");
  // Stands beside "Levels" so that "ART" has a match that is a file and cannot be entered as a
  // folder.
  Put(dir / "art", "a file, not the folder");
  struct Case {
    const char* asked;
    const char* found;
  };
  const Case cases[] = {
      {"LEVELS/ART/PIC.PCX", "Levels/Art/Pic.pcx"},
      {"levels/art/NEW.VKI", "Levels/Art/NEW.VKI"},  // a file to be made keeps its name
      {"levels/Missing/x.vki", "Levels/Missing/x.vki"},  // from the first part not there on
      {"./LEVELS/../LEVELS/art/pic.PCX", "./Levels/../Levels/Art/Pic.pcx"},
      {"ART/PIC.PCX", "ART/PIC.PCX"},  // only a file matches "ART" here: no folder to enter
  };
  for (const Case& c : cases) EXPECT_EQ(pc::ResolveName(dir / c.asked), dir / c.found) << c.asked;
}

TEST_F(FilesTest, LookupSkipsDirectories) {
  fs::create_directory(dir / "maps");
  // The folder matches "MAPS" apart from case, but as the last part of a name only a file counts,
  // so the name comes back as asked.
  EXPECT_EQ(pc::ResolveName(dir / "MAPS"), dir / "MAPS");
  EXPECT_FALSE(pc::FileExists(dir / "MAPS"));
}

TEST_F(FilesTest, CreatingOverwritesTheFileMatchingIgnoringCase) {
  Put(dir / "level1.vkm", "old contents");
  pc::DosFile file;
  ASSERT_TRUE(file.Rewrite(dir / "LEVEL1.VKM"));
  EXPECT_EQ(file.BlockWrite("new", 3), 3u);
  EXPECT_TRUE(file.Close());
  // The new text is shorter than the old, so this also shows that Rewrite emptied the file first.
  // It is read after Close, when the write has surely reached it.
  EXPECT_EQ(Get(dir / "level1.vkm"), "new");
  EXPECT_FALSE(fs::exists(dir / "LEVEL1.VKM"));
}

TEST_F(FilesTest, BlockReadDeliversWhatIsThereAndStatusesFollowEachStep) {
  Put(dir / "data.bin", "0123456789");
  pc::DosFile file;
  ASSERT_TRUE(file.Reset(dir / "DATA.BIN"));
  EXPECT_EQ(file.Size(), 10);
  char buffer[16] = {};
  // Position 6 of 10 leaves four bytes, fewer than the 16 asked for.
  EXPECT_TRUE(file.Seek(6));
  EXPECT_EQ(file.BlockRead(buffer, 16), 4u);  // a short count at the end is no error
  EXPECT_EQ(std::string(buffer, 4), "6789");
  EXPECT_EQ(file.Status(), 0);
  EXPECT_TRUE(file.Close());

  // The same object after Close: reading delivers nothing and sets a status instead of using the
  // old file.
  EXPECT_EQ(file.BlockRead(buffer, 1), 0u);
  EXPECT_NE(file.Status(), 0);  // not open
  EXPECT_FALSE(file.Reset(dir / "missing.bin"));
  EXPECT_EQ(file.Status(), 2);  // file not found
  EXPECT_FALSE(file.IsOpen());
}

TEST_F(FilesTest, CanCreateKeepsTheContents) {
  Put(dir / "keep.pal", "palette");
  EXPECT_TRUE(pc::CanCreate(dir / "KEEP.PAL"));
  EXPECT_EQ(Get(dir / "keep.pal"), "palette");
  EXPECT_TRUE(pc::CanCreate(dir / "fresh.pal"));
  // Asking whether a file can be created must not leave an empty one behind.
  EXPECT_FALSE(fs::exists(dir / "fresh.pal"));
  EXPECT_FALSE(pc::CanCreate(dir / "no-such-dir/x.pal"));
}

TEST_F(FilesTest, WriteThenReplaceLandsOnTheMatchingName) {
  Put(dir / "map.vkm", "old");
  pc::FileReplacement file;
  ASSERT_TRUE(file.Open(dir / "MAP.VKM"));
  // The matching name is settled at Open, before anything is written.
  EXPECT_EQ(file.Destination(), dir / "map.vkm");
  EXPECT_EQ(file.BlockWrite("new", 3), 3u);
  EXPECT_EQ(Get(dir / "map.vkm"), "old");  // nothing lands before the commit
  EXPECT_TRUE(file.Commit());
  EXPECT_EQ(Get(dir / "map.vkm"), "new");
  // One entry in the folder means that the replacement left no working file beside the map.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
  EXPECT_TRUE(pc::EraseFile(dir / "Map.Vkm"));
  EXPECT_FALSE(fs::exists(dir / "map.vkm"));
}

TEST_F(FilesTest, TheNthWriteFromNowFails) {
  // The count starts at this call: "ab" is write 1 and succeeds, "cd" is write 2 and fails, "ef"
  // is write 3 and succeeds.
  pc::FailNthWrite(2);
  pc::DosFile file;
  ASSERT_TRUE(file.Rewrite(dir / "out.bin"));
  EXPECT_EQ(file.BlockWrite("ab", 2), 2u);
  EXPECT_EQ(file.BlockWrite("cd", 2), 0u);
  EXPECT_EQ(file.Status(), 101);  // disk write error
  EXPECT_EQ(file.BlockWrite("ef", 2), 2u);  // only that one
  // A successful write clears the status of the failed one before it.
  EXPECT_EQ(file.Status(), 0);
  file.Close();
  // The failed write left no gap: "ef" follows directly after "ab".
  EXPECT_EQ(Get(dir / "out.bin"), "abef");
}

TEST_F(FilesTest, PowerOnPlansTheFailureFromTheConfiguration) {
  pc::MachineConfig config = HeadlessConfig();
  config.fail_write = 1;
  // Powers on again over the machine from SetUp, since the planned failure is read from the
  // configuration at power-on.
  pc::PowerOn(config);
  pc::DosFile file;
  ASSERT_TRUE(file.Rewrite(dir / "out.bin"));
  EXPECT_EQ(file.BlockWrite("ab", 2), 0u);
  PowerOnHeadless();  // and the next power-on forgets it
  ASSERT_TRUE(file.Rewrite(dir / "out.bin"));
  EXPECT_EQ(file.BlockWrite("ab", 2), 2u);
}

}  // namespace
