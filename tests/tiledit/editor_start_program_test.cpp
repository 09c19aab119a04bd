// The editor run as a program: what it checks and reads as it starts (its
// arguments, the files and answers, the palette file, the memory it needs).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor_program.h"

namespace {

using namespace tiledit_test;

// One start of the program. The status must match exactly (2 for wrong usage, 1 for a refused file
// or answer, 0 for help and version), while the text may appear anywhere in the output.
struct StartCase {
  const char* name;
  const char* arguments;
  const char* answers;
  int status;
  const char* says;
};

TEST_F(EditorProgramTest, StartUpChecksArgumentsFilesAndAnswers) {
  // A saved map begins with D2 04 and has a 12-byte header; these four bytes have neither.
  WriteBytes(folder_.Name("BAD.VKM"), {0x00, 0x00, 1, 0});
  // The contents are a valid map, so only the name without its extension can be why it is refused.
  WriteBytes(folder_.Name("BARE"), MapFileBytes(1, 10, 8, 16, 16, 3));
  // Each list of answers ends at the first bad one, after good values for the prompts before it.
  // The sizes tried lie just outside the limits, such as 201, 27 and 29.
  const std::vector<StartCase> cases = {
      {"no argument", "", "", 2, "Syntax: TILEDIT <MAPFILE[.VKM]> [PALFILE[.PAL]]"},
      {"three arguments", "A B C", "", 2, "Syntax: TILEDIT <MAPFILE[.VKM]> [PALFILE[.PAL]]"},
      {"help", "--help", "", 0, "Syntax: TILEDIT"},
      {"version", "--version", "", 0, "TILEDIT"},
      {"missing palette", "LEVEL1 NIGHT", "", 1, "File NIGHT doesn't exist."},
      {"width not a number", "NEW", "abc\n", 1, "Width must be a whole number from 1 to 200."},
      {"width too large", "NEW", "201\n", 1, "Width must be a whole number from 1 to 200."},
      {"height zero", "NEW", "20\n0\n", 1, "Height must be a whole number from 1 to 200."},
      {"no answer at all", "NEW", "", 1, "Width must be a whole number from 1 to 200."},
      {"tile too wide", "NEW", "20\n15\n27\n", 1,
       "Tile Width must be a whole number from 1 to 26."},
      {"tile too tall", "NEW", "20\n15\n16\n29\n", 1,
       "Tile Height must be a whole number from 1 to 28."},
      {"negative tile height", "NEW", "20\n15\n16\n-4\n", 1,
       "Tile Height must be a whole number from 1 to 28."},
      {"number with trailing text", "NEW", "20x\n", 1,
       "Width must be a whole number from 1 to 200."},
      {"not a map file", "BAD", "", 1, "File BAD.VKM is not a valid map."},
      {"map only under its bare name", "BARE", "", 1, "File BARE is not a valid map"},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = Run(c.arguments, c.answers, "idle 1\n");
    EXPECT_EQ(run.status, c.status) << run.output;
    EXPECT_NE(run.output.find(c.says), std::string::npos) << run.output;
    // The cases share one folder, so a NEW.VKM left by one of them would be loaded by the next and
    // its prompts skipped.
    EXPECT_FALSE(std::filesystem::exists(folder_.Name("NEW.VKM")));
    EXPECT_FALSE(std::filesystem::exists(folder_.Name("LEVEL1.VKM")));
  }
  EXPECT_EQ(File("BAD.VKM"), (std::vector<uint8_t>{0x00, 0x00, 1, 0}));
}

TEST_F(EditorProgramTest, MissingPaletteIsReportedBeforeAnyPrompt) {
  // Valid answers are supplied so that a run which wrongly went on to the prompts would print "New
  // map!!!" and be caught.
  const ProgramRun run = Run("LEVEL1 NIGHT", kNewMap2015, "idle 1\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("Unable to open palette file"), std::string::npos) << run.output;
  EXPECT_EQ(run.output.find("New map!!!"), std::string::npos);
}

TEST_F(EditorProgramTest, PaletteFileColoursTheScreen) {
  // 256 colours of three bytes each. All but one byte are 0, so colour 15 reading 0 instead of the
  // default 63 shows that the file replaces the whole palette.
  std::vector<uint8_t> palette(768, 0);
  palette[197 * 3] = 33;  // face colour changed
  WriteBytes(folder_.Name("NIGHT.PAL"), palette);
  const ProgramRun run = Run("LEVEL1 NIGHT", kNewMap2015, "move 60 60\nraw night.raw\nidle 1\n");
  ASSERT_EQ(run.status, 0) << run.output;
  const RawScreen screen = Raw("night.raw");
  ASSERT_FALSE(screen.dac.empty());
  EXPECT_EQ(screen.dac[197 * 3], 33);
  EXPECT_EQ(screen.dac[15 * 3], 0);
}

// Two pages of 320 x 200 bytes take 128000, so the larger heap has 200 bytes left after them.
TEST(EditorMemory, ShortHeapEndsWithTheMemoryReport) {
  // 100000 bytes can't hold the two pages; 128200 holds them and the tiles of
  // 4 x 4 but not the two pointer images.
  for (const char* heap : {"100000", "128200"}) {
    SCOPED_TRACE(heap);
    TempFolder folder;
    const ProgramRun run = RunTiledit(folder, "LOW", "3\n3\n4\n4\n", "idle 1\n",
                                      std::string("VEK2_TEXT_DUMP=text.txt VEK2_HEAP=") + heap);
    EXPECT_EQ(run.status, 1) << run.output;
    // The report is read from the text screen's dump, not from the program's output.
    const std::vector<uint8_t> dump = ReadBytes(folder.Name("text.txt"));
    const std::string text(dump.begin(), dump.end());
    EXPECT_NE(text.find(" VEK2 -> Not enough memory"), std::string::npos) << text;
    EXPECT_NE(text.find("Please free up some memory before running this program."),
              std::string::npos);
  }
}

}  // namespace
