// The converter as a program: prompts, console lines, names, exit status and
// what is on disk after success and after each failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "pcx_builder.h"
#include "program_runner.h"

namespace {

using Lines = std::vector<std::string>;

// 16 x 16 pixels holding every colour once.
Bytes Picture16() {
  // Pixel i gets colour i, so a pixel's place tells its expected value, and one that is dropped,
  // doubled or shifted shows up in the comparison of the written image.
  Bytes pixels(256);
  for (size_t i = 0; i < 256; ++i) pixels[i] = static_cast<uint8_t>(i);
  // In PCX data a byte of C0h or more is a run count, so colours 192 to 255 can't stand bare; that
  // is why the pixels go through the encoder and not straight into the file.
  return PcxFile(SizeCorners(16, 16), EncodeLiterals(pixels));
}

// The lines after the banner (title, second line, empty line).
Lines AfterBanner(const RunResult& run) {
  // A run that stopped early is returned whole: begin() + 3 would pass the end, and this way the
  // failed comparison still shows what was printed.
  if (run.lines.size() < 3) return run.lines;
  return Lines(run.lines.begin() + 3, run.lines.end());
}

TEST(ImgconvProgram, ConvertsWithAllNamesGivenAndAsksNothing) {
  Sandbox box;
  WriteFile(box / "PIC.PCX", Picture16());
  const RunResult run = RunImgconv(box, {"PIC.PCX", "PIC", "PIC.PAL"});

  EXPECT_EQ(run.status, 0);
  // An assertion and not an expectation, because lines[0] to lines[2] are read next.
  ASSERT_GE(run.lines.size(), 3u) << run.out;
  EXPECT_NE(run.lines[0].find("IMGCONV"), std::string::npos);
  EXPECT_NE(run.lines[0].find("2.0"), std::string::npos);
  EXPECT_FALSE(run.lines[1].empty());
  EXPECT_EQ(run.lines[2], "");
  EXPECT_EQ(AfterBanner(run),
            (Lines{"PIC.PCX : PCX File Version 3.0", "Size: 16x16", "Conversion done."}));

  const Bytes image = ReadFile(box / "PIC.VKI");
  // 4 bytes of size and 16 x 16 pixels of one byte make 260.
  ASSERT_EQ(image.size(), 260u);
  // Width, then height, each a 16-bit word with the low byte first: 16 is 10h, 0.
  EXPECT_EQ(Bytes(image.begin(), image.begin() + 4), (Bytes{0x10, 0, 0x10, 0}));
  for (size_t i = 0; i < 256; ++i) ASSERT_EQ(image[4 + i], i);

  const Bytes palette = ReadFile(box / "PIC.PAL");
  const Bytes source = TestPalette();
  ASSERT_EQ(palette.size(), 768u);
  // PCX colours lose their two low bits without rounding, so 255 would become 63 and 7 would
  // become 1.
  for (size_t i = 0; i < 768; ++i) ASSERT_EQ(palette[i], source[i] >> 2) << i;
  EXPECT_EQ(box.Snapshot().size(), 3u);  // no temporary file left
}

TEST(ImgconvProgram, AsksOnlyForMissingNamesInOrder) {
  const std::string kInput = "Input PCX file: ";
  const std::string kOutput = "Output VKI file (without extension): ";
  const std::string kPalette = "Output palette file: ";
  const struct {
    std::vector<std::string> args;
    std::string answers, prompts;
    // Stays empty in the rows that expect no extra line, so they needn't name it.
    std::string said = "";  // before the prompts
  } cases[] = {
      {{}, "PIC.PCX\nOUT\nOUT.PAL\n", kInput + kOutput + kPalette},
      {{"PIC.PCX"}, "OUT\nOUT.PAL\n", kOutput + kPalette},
      {{"PIC.PCX", "OUT"}, "OUT.PAL\n", kPalette},
      // Names after the third are said to be left out (a shell pattern may have made them).
      {{"PIC.PCX", "OUT", "OUT.PAL", "EXTRA", "MORE"}, "", "",
       "Names after the third are left out: EXTRA MORE."},
  };
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "PIC.PCX", Picture16());
    const RunResult run = RunImgconv(box, c.args, c.answers);
    EXPECT_EQ(run.status, 0) << c.prompts;
    // Answers are not echoed when piped, so the first line after the
    // banner starts with the prompts.
    Lines expected{c.prompts + "PIC.PCX : PCX File Version 3.0", "Size: 16x16", "Conversion done."};
    // This text is a line of its own and comes before the one that prompts and the file's line
    // share.
    if (!c.said.empty()) expected.insert(expected.begin(), c.said);
    EXPECT_EQ(AfterBanner(run), expected) << c.prompts;
    EXPECT_EQ(ReadFile(box / "OUT.VKI").size(), 260u);
    EXPECT_EQ(ReadFile(box / "OUT.PAL").size(), 768u);
  }
}

TEST(ImgconvProgram, AsksEverythingBeforeTouchingAFile) {
  Sandbox box;
  // The named source doesn't exist. Had it been opened right after the first answer, the error
  // would follow the first prompt; here all three prompts must come before it.
  const RunResult run = RunImgconv(box, {}, "NOPE.PCX\nOUT\nOUT.PAL\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(AfterBanner(run), (Lines{"Input PCX file: Output VKI file (without extension): "
                                     "Output palette file: !! Error opening source file NOPE.PCX"}));
}

TEST(ImgconvProgram, OutputNameAlwaysGetsVkiAndPaletteNameNothing) {
  const struct {
    std::string output, palette, image_file;
  } cases[] = {
      {"PIC", "PIC", "PIC.VKI"},
      {"PIC.VKI", "COLOURS.PAL", "PIC.VKI.VKI"},
  };
  // The first row's palette is written to a bare PIC, with nothing added. The second row's image
  // gets a second .VKI although its name already ends in one.
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "IN.PCX", Picture16());
    const RunResult run = RunImgconv(box, {"IN.PCX", c.output, c.palette});
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadFile(box / c.image_file).size(), 260u) << c.image_file;
    EXPECT_EQ(ReadFile(box / c.palette).size(), 768u) << c.palette;
    // The input, the image and the palette; a copy written under another spelling of the name
    // would make a fourth.
    EXPECT_EQ(box.Snapshot().size(), 3u) << c.image_file;
  }
}

TEST(ImgconvProgram, ReplacesAnExistingOutputWhoseNameDiffersOnlyInCase) {
  Sandbox box;
  WriteFile(box / "IN.PCX", Picture16());
  WriteFile(box / "pic.vki", Bytes{1, 0, 1, 0, 7});  // an older 1 x 1 image
  WriteFile(box / "pic.pal", Bytes(768, 7));
  ASSERT_EQ(RunImgconv(box, {"IN.PCX", "PIC", "PIC.PAL"}).status, 0);
  const auto files = box.Snapshot();
  // On a file system that tells case apart, a new PIC.VKI beside pic.vki would raise this count.
  EXPECT_EQ(files.size(), 3u);
  // at() throws when the lower-case name is gone, so the old spelling must survive; 260 bytes
  // instead of the old 5 show that the contents are new.
  EXPECT_EQ(files.at("pic.vki").size(), 260u);
  EXPECT_EQ(files.at("pic.pal").size(), 768u);
}

TEST(ImgconvProgram, InputIsCheckedAsTypedAndReadWithPcxAdded) {
  Sandbox box;
  WriteFile(box / "PIC.PCX", Picture16());
  // Only PIC.PCX exists at this point, and the name as typed doesn't match it, so the run is
  // refused.
  RunResult run = RunImgconv(box, {"PIC", "OUT", "OUT.PAL"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(AfterBanner(run), (Lines{"!! Error opening source file PIC"}));

  // A file named PIC now passes the check, but its text is no picture: the 16x16 result can only
  // come from PIC.PCX.
  WriteFile(box / "PIC", Bytes{'n', 'o', 't', ' ', 'a', ' ', 'p', 'c', 'x'});
  run = RunImgconv(box, {"PIC", "OUT", "OUT.PAL"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(AfterBanner(run),
            (Lines{"PIC.PCX : PCX File Version 3.0", "Size: 16x16", "Conversion done."}));
  EXPECT_EQ(ReadFile(box / "OUT.VKI").size(), 260u);
}

// Every failure leaves the folder exactly as it was, whether the outputs
// existed before or not.
TEST(ImgconvProgram, FailuresChangeNothingOnDisk) {
  Bytes old_version = Picture16();
  // Byte 1 of a PCX header is the version.
  old_version[1] = 3;
  Bytes truncated = Picture16();
  // The 128-byte header and 100 bytes of data remain, too few for 256 literal pixels, and the
  // palette at the end is gone.
  truncated.resize(128 + 100);

  const struct {
    const char* input;
    Bytes input_bytes;
    std::vector<std::string> args;
    std::string env, message;
    // Left empty, it still requires a reason line but doesn't check the wording.
    std::string why = "";  // the next line, when the test knows it
  } cases[] = {
      {"", {}, {"NOPE.PCX", "OUT", "OUT.PAL"}, "",
       "!! Error opening source file NOPE.PCX"},
      {"IN.PCX", Picture16(), {"IN.PCX", "NODIR/OUT", "OUT.PAL"}, "",
       "!! Error creating destination file NODIR/OUT.VKI", "the folder doesn't exist"},
      {"IN.PCX", Picture16(), {"IN.PCX", "FOLDER", "OUT.PAL"}, "",
       "!! Error creating destination file FOLDER.VKI", "it is a folder"},
      {"IN.PCX", Picture16(), {"IN.PCX", "OUT", "NODIR/OUT.PAL"}, "",
       "!! Error creating palette file NODIR/OUT.PAL", "the folder doesn't exist"},
      {"IN.PCX", old_version, {"IN.PCX", "OUT", "OUT.PAL"}, "",
       "!! Error while reading PCX file."},
      {"IN.PCX", truncated, {"IN.PCX", "OUT", "OUT.PAL"}, "",
       "!! Error while reading PCX file."},
      {"IN.PCX", Picture16(), {"IN.PCX", "OUT", "OUT.PAL"}, "VEK2_FAIL_WRITE=1",
       "!! Error writing destination file OUT.VKI", "the disk is full"},
      {"IN.PCX", Picture16(), {"IN.PCX", "OUT", "OUT.PAL"}, "VEK2_FAIL_WRITE=2",
       "!! Error writing palette file OUT.PAL", "the disk is full"},
  };
  for (bool outputs_exist : {true, false}) {
    for (const auto& c : cases) {
      Sandbox box;
      // The first row has no input name, so no source is written and NOPE.PCX is really absent.
      if (*c.input) WriteFile(box / c.input, c.input_bytes);
      // The output name FOLDER becomes FOLDER.VKI, which this folder occupies. It is made for
      // every row, before the snapshot, so it counts as unchanged.
      fs::create_directory(box / "FOLDER.VKI");
      if (outputs_exist) {
        WriteFile(box / "OUT.VKI", Bytes{2, 0, 1, 0, 'o', 'd'});  // an older 2 x 1 image
        WriteFile(box / "OUT.PAL", Bytes(768, 'p'));
      }
      // Taken after all the setup and just before the run, so any difference later is the
      // program's doing.
      const auto before = box.Snapshot();
      const RunResult run = RunImgconv(box, c.args, "", c.env);
      EXPECT_EQ(run.status, 1) << c.message;
      // The error line, then the line that says why (a source not found needs none).
      const auto error = std::find_if(run.lines.begin(), run.lines.end(), [](const std::string& l) {
        return l.rfind("!! ", 0) == 0;
      });
      // Must stop the test here, since error is dereferenced below.
      ASSERT_NE(error, run.lines.end()) << c.message;
      EXPECT_EQ(*error, c.message);
      const bool explained = c.message != "!! Error opening source file NOPE.PCX";
      // Counts from the error line to the end, so nothing may follow the reason, not even a
      // closing "Conversion done."
      EXPECT_EQ(run.lines.end() - error, explained ? 2 : 1) << run.out;
      // The count above doesn't stop the test when it fails, so the next line is read only if
      // there is one.
      if (!c.why.empty() && error + 1 != run.lines.end()) {
        EXPECT_EQ(error[1], c.why);
      }
      EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                              [](const std::string& l) { return l.rfind("!! ", 0) == 0; }),
                1)
          << c.message;
      // Compares names and bytes. When the palette write fails, the image must be as before too:
      // the old one kept, or none at all.
      EXPECT_TRUE(box.Snapshot() == before) << c.message << (outputs_exist ? " (outputs existed)" : "");
    }
  }
}

TEST(ImgconvProgram, HelpAndVersionExitAtOnce) {
  for (const char* option : {"--help", "--version"}) {
    Sandbox box;
    // Answers for all three prompts are piped in, so a program that did ask would get them and not
    // just meet the end of its input.
    const RunResult run = RunImgconv(box, {option}, "PIC.PCX\nOUT\nOUT.PAL\n");
    EXPECT_EQ(run.status, 0) << option;
    ASSERT_FALSE(run.lines.empty()) << option;
    EXPECT_NE(run.lines[0].find("2.0"), std::string::npos) << option;
    EXPECT_EQ(run.out.find("Input PCX file"), std::string::npos) << option;
    EXPECT_TRUE(box.Snapshot().empty()) << option;
  }
  Sandbox box;
  EXPECT_NE(RunImgconv(box, {"--help"}).out.find("Usage: imgconv [input [output [palette]]]"),
            std::string::npos);
}

}  // namespace
