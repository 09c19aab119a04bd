// The outputs of a run are checked before anything is written: against each
// other and against the run's inputs (after the extension and case rules,
// by device and inode), and against what is already at their names, which
// only a file of the same kind may replace. Every writer: IMGCONV's modes,
// TILEDIT's --export and Save, and the machine's recording, sound, text
// dump, snap and raw. A refused run leaves the whole folder as it was.
#include <gtest/gtest.h>

#include <functional>

#include "writers.h"

namespace safety {
namespace {

const Bytes kGif = "GIF89a an older animation";
const Bytes kPng = "\x89PNG\r\n\x1a\n an older picture";

struct Case {
  const char* name;
  Program program;
  std::vector<std::string> arguments;
  std::string environment;     // VEK2_SCRIPT is added when script is given
  std::string script;          // the input script, kept outside the folder
  std::function<void(Sandbox&)> make;  // the files around, beside PIC.PCX
  std::string says;            // a line of the refusal
};

void MapAt(Sandbox& box, const std::string& name) { WriteFile(box / name, OldMap()); }

const Case kCases[] = {
    // Two outputs, or an output and an input, that are one file.
    {"TilesPaletteOverTheMap", Program::imgconv, {"--tiles", "4x4", "PIC.PCX", "L1", "L1.VKM"}, "", "",
     [](Sandbox& box) { MapAt(box, "L1.VKM"); }, "!! Map file L1.VKM and palette file L1.VKM are the same file."},
    {"TilesPaletteOverTheSheet", Program::imgconv, {"--tiles", "4x4", "PIC.PCX", "L3", "pic.pcx"}, "", "",
     [](Sandbox&) {}, "!! Source file PIC.PCX and palette file pic.pcx are the same file."},
    {"ToPngOverTheImage", Program::imgconv, {"--to-png", "H.VKI", "H.PAL", "H.VKI"}, "", "",
     [](Sandbox& box) {
       WriteFile(box / "H.VKI", Bytes("\x01\x00\x01\x00\x05", 5));
       WriteFile(box / "H.PAL", Bytes(768, '\x02'));
     },
     "!! Image file H.VKI and PNG file H.VKI are the same file."},
    {"ConvertOverTheGivenPalette", Program::imgconv, {"--palette", "GAME", "PIC.PCX", "OUT", "game.pal"}, "", "",
     [](Sandbox& box) { WriteFile(box / "GAME.PAL", Bytes(768, '\x02')); },
     "!! --palette file GAME.PAL and palette file game.pal are the same file."},
    {"ExportPictureOverTheMap", Program::tiledit, {"--export", "MAPX.png", "MAPX.png"}, "", "",
     [](Sandbox& box) { MapAt(box, "MAPX.png"); }, "Map file MAPX.png and export file MAPX.png are the same file."},
    {"ExportTilesetOverTheMap", Program::tiledit, {"--export", "L-tiles.png", "L.tmx"}, "", "",
     [](Sandbox& box) { MapAt(box, "L-tiles.png"); },
     "Map file L-tiles.png and tileset file L-tiles.png are the same file."},
    {"ExportOverThePalette", Program::tiledit, {"--export", "G2", "P.csv", "P.csv"}, "", "",
     [](Sandbox& box) {
       MapAt(box, "G2.VKM");
       WriteFile(box / "P.csv", Bytes(768, '\x02'));
     },
     "Palette file P.csv and export file P.csv are the same file."},
    {"RecordingAndSoundInOneFile", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"},
     "VEK2_RECORD=run.out VEK2_AUDIO=run.out", "", [](Sandbox&) {},
     "VEK2: Recording file run.out and sound file run.out are the same file."},
    {"SnapOverTheTextDump", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_TEXT_DUMP=shot.png",
     "snap shot.png\n", [](Sandbox&) {}, "VEK2: Text dump file shot.png and snapshot file shot.png are the same file."},
    {"TwoSnapsInOneFile", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "", "snap a.png\nidle 1\nsnap A.png\nsnap a.png\n",
     [](Sandbox&) {}, "VEK2: Snapshot file a.png and snapshot file a.png are the same file."},
    {"RecordingOverTheConverted", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_RECORD=OUT.PAL", "",
     [](Sandbox&) {}, "!! Palette file OUT.PAL and recording file OUT.PAL are the same file."},
    {"RecordingOverTheNewMap", Program::tiledit, {"NEW"}, "VEK2_RECORD=new.vkm", "", [](Sandbox&) {},
     "Map file NEW.VKM and recording file new.vkm are the same file."},
    {"OutputOverAHardLinkOfAnInput", Program::imgconv, {"--palette", "HARD", "PIC.PCX", "OUT", "OUT.PAL"}, "", "",
     [](Sandbox& box) {
       WriteFile(box / "OUT.PAL", Bytes(768, '\x02'));
       fs::create_hard_link(box / "OUT.PAL", box / "HARD.PAL");
     },
     "!! --palette file HARD.PAL and palette file OUT.PAL are the same file."},
    // A file of another kind at an output's name.
    {"PaletteOverAGif", Program::imgconv, {"a.gif", "b.gif", "c.gif", "d.gif"}, "", "",
     [](Sandbox& box) {
       WriteFile(box / "a.gif", ReadFile(box / "PIC.PCX"));
       for (const char* name : {"b.gif", "c.gif", "d.gif"}) WriteFile(box / name, kGif);
     },
     "!! Palette file c.gif is a GIF picture, not a palette: it is not replaced."},
    {"ImageOverAMap", Program::imgconv, {"PIC.PCX", "LEVEL", "OUT.PAL"}, "", "",
     [](Sandbox& box) { MapAt(box, "LEVEL.VKI"); },
     "!! Destination file LEVEL.VKI is a map, not a kit image: it is not replaced."},
    {"ToPngOverAMap", Program::imgconv, {"--to-png", "H.VKI", "H.PAL", "out.png"}, "", "",
     [](Sandbox& box) {
       WriteFile(box / "H.VKI", Bytes("\x01\x00\x01\x00\x05", 5));
       WriteFile(box / "H.PAL", Bytes(768, '\x02'));
       MapAt(box, "out.png");
     },
     "!! PNG file out.png is a map, not a PNG picture: it is not replaced."},
    {"CsvOverAPicture", Program::tiledit, {"--export", "MAP", "cells.csv"}, "", "",
     [](Sandbox& box) {
       MapAt(box, "MAP.VKM");
       WriteFile(box / "cells.csv", kPng);
     },
     "Export file cells.csv is a PNG picture, not a text: it is not replaced."},
    {"SoundOverAPicture", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_AUDIO=song.gif", "",
     [](Sandbox& box) { WriteFile(box / "song.gif", kGif); },
     "VEK2: Sound file song.gif is a GIF picture, not a WAV sound: it is not replaced."},
    {"RawOverAPicture", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "", "raw screen.png\n",
     [](Sandbox& box) { WriteFile(box / "screen.png", kPng); },
     "VEK2: Screen dump file screen.png is a PNG picture, not a screen dump: it is not replaced."},
    {"RecordingOverAMap", Program::imgconv, {"PIC.PCX", "OUT", "OUT.PAL"}, "VEK2_RECORD=MAP.VKM", "",
     [](Sandbox& box) { MapAt(box, "MAP.VKM"); },
     "VEK2: Recording file MAP.VKM is a map, not a GIF picture: it is not replaced."},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Clashes : public testing::TestWithParam<Case> {};

TEST_P(Clashes, AreRefusedBeforeAnythingIsWritten) {
  const Case& c = GetParam();
  Sandbox box;
  PutPicture(box);
  c.make(box);
  const Tree before = Scan(box.work());
  std::string environment = c.environment;
  if (!c.script.empty()) {
    WriteFile(box.root() / "input.script", c.script);
    environment += " VEK2_SCRIPT=" + vek2_test::ShellQuoted((box.root() / "input.script").string());
  }
  const int status = box.Run(c.program == Program::imgconv ? IMGCONV_PATH : TILEDIT_PATH, c.arguments,
                             environment);
  EXPECT_EQ(status, 1) << box.Output();
  EXPECT_NE(box.Output().find(c.says + "\n"), std::string::npos) << box.Output();
  EXPECT_EQ(Scan(box.work()), before);
}

INSTANTIATE_TEST_SUITE_P(Files, Clashes, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Names after the third come from a shell's pattern as often as not: they
// are said to be left out, and the run goes on with the first three.
TEST(Clashes, NamesAfterTheThirdAreSaidToBeLeftOut) {
  Sandbox box;
  PutPicture(box);
  const int status = box.Run(IMGCONV_PATH, {"PIC.PCX", "OUT", "OUT.PAL", "x.gif", "y.gif"}, "");
  EXPECT_EQ(status, 0) << box.Output();
  EXPECT_NE(box.Output().find("Names after the third are left out: x.gif y.gif.\n"), std::string::npos)
      << box.Output();
}

}  // namespace
}  // namespace safety
