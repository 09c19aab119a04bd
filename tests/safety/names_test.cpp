// Names: one that would have to be cut is refused, two that are one file are
// refused, and every part of a path is found ignoring case. Nothing is
// written by a refused run.
#include <gtest/gtest.h>

#include <unistd.h>

#include "writers.h"

namespace safety {
namespace {

// The pair sits on either side of the limit: 251 + 4 = 255 fits and 252 + 4 = 256 does not, so a
// check that is off by one either way fails one of the two tests that use them.
const std::string kFits(251, 'M');   // with ".VKI" or ".VKM": 255 characters
const std::string kTooLong(252, 'M');  // with either: 256

// One refused run. typed has a default so that a row whose names are all on the command line can
// leave it out.
struct Refusal {
  const char* name;
  Program program;
  std::vector<std::string> arguments;
  std::string message;  // the last line the program writes
  std::string typed = {};  // answers to the converter's prompts
};

TEST(Names, ANameThatWouldBeCutIsRefused) {
  // In ConverterAnswer the third argument is missing, so the palette's name is asked for and the
  // refusal follows the prompt on the same line. Of the 300 characters typed, the message shows
  // the first 255 and then three dots.
  const Refusal kCases[] = {
      {"ConverterImage", Program::imgconv, {"PIC.PCX", kTooLong, "OUT.PAL"},
       "!! Destination file name longer than 255 characters: " + kTooLong + ".VKI"},
      {"ConverterPalette", Program::imgconv, {"PIC.PCX", "OUT", kTooLong + ".PAL"},
       "!! Palette file name longer than 255 characters: " + kTooLong + ".PAL"},
      {"ConverterSource", Program::imgconv, {kTooLong, "OUT", "OUT.PAL"},
       "!! Source file name longer than 255 characters: " + kTooLong + ".PCX"},
      // The console keeps 255 characters of a line; a longer answer is not cut.
      {"ConverterAnswer", Program::imgconv, {"PIC.PCX", "OUT"},
       "Output palette file: !! Output palette file longer than 255 characters: " +
           std::string(255, 'P') + "...",
       std::string(300, 'P') + "\n"},
      {"EditorMap", Program::tiledit, {kTooLong},
       "Map file name longer than 255 characters: " + kTooLong + ".VKM"},
      {"EditorPalette", Program::tiledit, {"MAP", kTooLong},
       "Palette file name longer than 255 characters: " + kTooLong + ".PAL"},
  };
  for (const Refusal& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    // EditorPalette needs a map that is there, so that the palette's name is what the run is
    // refused for.
    WriteFile(box / "MAP.VKM", OldMap());
    // Taken once the box is filled and compared after the run: a file added, removed or changed by
    // the refused run makes the two trees differ.
    const Tree before = Scan(box.work());
    // The target stays empty because the arguments name the files themselves.
    const vek2_test::RunResult run = RunJob(box, {c.program, "", "", {}, c.arguments, c.typed});
    EXPECT_EQ(run.status, 1) << run.output;
    // The added newline makes the message end its line, so a longer text that merely begins with
    // it does not pass.
    EXPECT_NE(run.output.find(c.message + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(Scan(box.work()), before);
  }
}

// The longest name that fits is written under exactly that name.
TEST(Names, TheLongestNameThatFitsIsWrittenWhole) {
  for (Program program : {Program::imgconv, Program::tiledit}) {
    SCOPED_TRACE(NameOf(program));
    Sandbox box;
    PutPicture(box);
    // Both programs add the extension to the name as typed, which brings it to exactly 255
    // characters. No map of that name is in the box, so the editor has to make one.
    const std::string written = program == Program::imgconv ? kFits + ".VKI" : kFits + ".VKM";
    const std::vector<std::string> arguments =
        program == Program::imgconv ? std::vector<std::string>{"PIC.PCX", kFits, "OUT.PAL"}
                                    : std::vector<std::string>{kFits};
    const vek2_test::RunResult run = RunJob(box, {program, "", "", {}, arguments});
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(fs::is_regular_file(box / written));
  }
}

// The rows cover several ways for two names to meet. "X" becomes X.VKI, which is x.vki ignoring
// case although neither file exists yet, so comparing files on disk would not be enough. With a
// file PIC in the folder the source "PIC" still means PIC.PCX, so the name compared must be the
// one that is read, not the one typed.
TEST(Names, TwoNamesOfOneFileAreRefused) {
  const struct {
    const char* name;
    std::function<void(Sandbox&)> make;
    std::vector<std::string> arguments;
    std::string message;
  } kCases[] = {
      {"ImageAndPaletteDifferInCase", [](Sandbox&) {}, {"PIC.PCX", "X", "x.vki"},
       "!! Destination file X.VKI and palette file x.vki are the same file."},
      {"PaletteIsTheSourceInOtherCase", [](Sandbox&) {}, {"PIC.PCX", "OUT", "pic.pcx"},
       "!! Source file PIC.PCX and palette file pic.pcx are the same file."},
      {"PaletteIsWhatTheReaderReads",
       [](Sandbox& box) { WriteFile(box / "PIC", "checked as typed"); },
       {"PIC", "OUT", "PIC.PCX"},
       "!! Source file PIC.PCX and palette file PIC.PCX are the same file."},
      {"ImageIsTheSource",
       [](Sandbox& box) { fs::rename(box / "PIC.PCX", box / "SHEET.VKI"); },
       {"SHEET.VKI", "sheet", "OUT.PAL"},
       "!! Source file SHEET.VKI and destination file sheet.VKI are the same file."},
      {"PaletteLinksToTheSource",
       [](Sandbox& box) { fs::create_symlink("PIC.PCX", box / "LINK.PAL"); },
       {"PIC.PCX", "OUT", "LINK.PAL"},
       "!! Source file PIC.PCX and palette file LINK.PAL are the same file."},
      {"PaletteIsAHardLinkOfTheImage",
       [](Sandbox& box) {
         // A hard link shares no part of its name with the image: that the two are one file shows
         // only in the file system.
         WriteFile(box / "OUT.VKI", "an old image");
         fs::create_hard_link(box / "OUT.VKI", box / "HARD.PAL");
       },
       {"PIC.PCX", "OUT", "HARD.PAL"},
       "!! Destination file OUT.VKI and palette file HARD.PAL are the same file."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    // Runs after PutPicture, since some rows rename or link PIC.PCX, and before the scan, so that
    // what it makes counts as the starting state.
    c.make(box);
    const Tree before = Scan(box.work());
    const vek2_test::RunResult run = RunJob(box, {Program::imgconv, "", "", {}, c.arguments});
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find(c.message + "\n"), std::string::npos) << run.output;
    EXPECT_EQ(Scan(box.work()), before);
  }
}

// "LEVELS/MAP" finds levels/map.vkm, and writes there, as DOS would.
TEST(Names, EveryPartOfAPathIsFoundIgnoringCase) {
  for (Program program : {Program::imgconv, Program::tiledit}) {
    SCOPED_TRACE(NameOf(program));
    Sandbox box;
    fs::create_directories(box / "levels/art");
    WriteFile(box / "levels/art/pic.pcx", ReadFile(FIXTURE_DIR "/picture.pcx"));
    WriteFile(box / "levels/map.vkm", Old(program));
    Tree expected = Scan(box.work());
    // The key stays in lower case: a second file written as LEVELS/MAP.VKM would be an extra entry
    // and fail the comparison. For the converter this file is the palette output, whatever its
    // extension, and Old and Written give the content that suits the program.
    expected["levels/map.vkm"].data = Written(program);
    const std::vector<std::string> arguments =
        program == Program::imgconv
            ? std::vector<std::string>{"LEVELS/ART/PIC.PCX", "Levels/Art/PIC", "LEVELS/MAP.VKM"}
            : std::vector<std::string>{"LEVELS/MAP"};
    const vek2_test::RunResult run = RunJob(box, {program, "", "", {}, arguments});
    EXPECT_EQ(run.status, 0) << run.output;
    // The editor has to open the map that is there, not start a new one under the typed name.
    EXPECT_EQ(run.output.find("New map!!!"), std::string::npos) << run.output;
    Tree after = Scan(box.work());
    if (program == Program::imgconv) {
      // The folders are matched to levels/art, but no image was there to match, so the new file
      // keeps its last part as typed, PIC in capitals. It is taken out because the expected tree
      // lacks it.
      EXPECT_EQ(after.count("levels/art/PIC.VKI"), 1u);
      after.erase("levels/art/PIC.VKI");
    }
    EXPECT_EQ(after, expected);
  }
}

}  // namespace
}  // namespace safety

namespace safety {
namespace {

// The extension rule looks at the file's own name only: "./sub/GARDEN" is
// sub/GARDEN.VKM, "./pal/GAME" is pal/GAME.PAL. An empty name names no file
// (it would write a hidden ".VKI"): refused, typed or given.
TEST(Names, TheDotRuleLooksAtTheLastPartAndAnEmptyNameIsRefused) {
  const struct {
    const char* name;
    Program program;
    std::vector<std::string> arguments;
    // One answer a line: "\nOUT.PAL\n" leaves the image's name empty, and in "OUT\n  \n" the
    // palette's name is two spaces, which counts as empty too.
    std::string typed;
    int status;
    std::string says;
    std::string written = "";  // the one file that changes
  } kCases[] = {
      {"ExportFromAFolderGivenWithADot", Program::tiledit, {"--export", "./sub/GARDEN", "cells.csv"}, "", 0,
       "Wrote cells.csv (10 x 8 cells).", "cells.csv"},
      // The usual edit: a new tile, saved.
      {"EditWithAPaletteInAFolder", Program::tiledit, {"sub/GARDEN", "./pal/GAME"}, "", 0, "", "sub/GARDEN.VKM"},
      {"EmptyAnswer", Program::imgconv, {"PIC.PCX"}, "\nOUT.PAL\n", 1,
       "!! Output VKI file (without extension) not given: an empty name names no file."},
      {"BlankAnswer", Program::imgconv, {"PIC.PCX"}, "OUT\n  \n", 1,
       "!! Output palette file not given: an empty name names no file."},
      {"EmptyArgument", Program::imgconv, {"PIC.PCX", "OUT", ""}, "", 1,
       "!! Output palette file not given: an empty name names no file."},
      {"EmptyMap", Program::tiledit, {""}, "", 1, "An empty name names no file."},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Sandbox box;
    PutPicture(box);
    fs::create_directories(box / "sub");
    fs::create_directories(box / "pal");
    WriteFile(box / "sub/GARDEN.VKM", OldMap());
    WriteFile(box / "pal/GAME.PAL", Bytes(768, '\x01'));
    const Tree before = Scan(box.work());
    const vek2_test::RunResult run = RunJob(box, {c.program, "", "", {}, c.arguments, c.typed});
    EXPECT_EQ(run.status, c.status) << run.output;
    // The edit row expects no particular message; its status and the changed map are the test.
    if (!c.says.empty()) {
      EXPECT_NE(run.output.find(c.says + "\n"), std::string::npos) << run.output;
    }
    Tree after = Scan(box.work());
    if (!c.written.empty()) {
      // A file missing on either side counts as Node{}. So cells.csv, new in this run, must differ
      // from an empty node, GARDEN.VKM must differ from its old self, and a file that was never
      // written compares equal and fails.
      EXPECT_NE(after[c.written], before.count(c.written) ? before.at(c.written) : Node{});
      after.erase(c.written);
    }
    // The written file is dropped from both trees, and the rest must match. For cells.csv the
    // erase here finds nothing, as it was not there before.
    Tree unchanged = before;
    unchanged.erase(c.written);
    EXPECT_EQ(after, unchanged);
  }
}

}  // namespace
}  // namespace safety
