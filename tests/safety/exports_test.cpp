// TILEDIT's --export: its files are written under exactly the names given
// (the DOS name rules are for the kit's own files), a TMX or TMJ names in it
// exactly the tileset written, names the formats can't hold are refused, and
// a failed export leaves every file as it was.
#include <gtest/gtest.h>

#include <functional>

#include "writers.h"

namespace safety {
namespace {

const Bytes kPng = "\x89PNG\r\n\x1a\n the user's own picture";

struct Case {
  const char* name;
  std::string out;                       // the export's name
  std::function<void(Sandbox&)> make;    // around MAP.VKM
  int status;
  std::vector<std::string> made;         // the files the export makes
  std::string says;                      // a line it writes
  std::string holds = "";                // what the first file made holds, in part
};

const Case kCases[] = {
    // Names as given, beside files whose names differ in case only.
    {"TilesetBesideAnotherCase", "level.tmx", [](Sandbox& box) { WriteFile(box / "LEVEL-TILES.PNG", kPng); }, 0,
     {"level.tmx", "level-tiles.png"}, "Wrote level.tmx and its tileset level-tiles.png.",
     "<image source=\"level-tiles.png\""},
    {"PictureBesideAnotherCase", "sheet.png", [](Sandbox& box) { WriteFile(box / "SHEET.PNG", kPng); }, 0,
     {"sheet.png"}, "Wrote sheet.png (40 x 32 pixels)."},
    // Names the formats hold, escaped; names they can't, refused.
    {"XmlSignsEscaped", "a&<b>.tmx", [](Sandbox&) {}, 0, {"a&<b>.tmx", "a&<b>-tiles.png"}, "",
     "<image source=\"a&amp;&lt;b&gt;-tiles.png\""},
    {"TabInTmxEscaped", "a\tb.tmx", [](Sandbox&) {}, 0, {"a\tb.tmx", "a\tb-tiles.png"}, "",
     "name=\"a&#9;b\""},
    {"LineEndInTmjEscaped", "a\nb.tmj", [](Sandbox&) {}, 0, {"a\nb.tmj", "a\nb-tiles.png"}, "",
     "\"image\":\"a\\u000ab-tiles.png\""},
    {"ControlCharacterInTmx", "a\x01" "b.tmx", [](Sandbox&) {}, 1, {},
     "Unable to write a\x01" "b.tmx: its name holds a control character, which a TMX file can't hold."},
    {"NotUtf8", "\xff" "b.tmj", [](Sandbox&) {}, 1, {},
     "Unable to write \xff" "b.tmj: its name is not UTF-8 text, which TMX and TMJ files hold."},
    {"Utf8Kept", "\xc3\xa9t\xc3\xa9.tmj", [](Sandbox&) {}, 0,
     {"\xc3\xa9t\xc3\xa9.tmj", "\xc3\xa9t\xc3\xa9-tiles.png"}, "", "\"image\":\"\xc3\xa9t\xc3\xa9-tiles.png\""},
    // A TMX that can't be written: its tileset is not written either.
    {"TmxIsAFolder", "d.tmx",
     [](Sandbox& box) {
       fs::create_directory(box / "d.tmx");
       WriteFile(box / "d-tiles.png", kPng);
     },
     1, {}, "Unable to write d.tmx: it is a folder."},
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class Exports : public testing::TestWithParam<Case> {};

TEST_P(Exports, WriteExactlyTheNamesGiven) {
  const Case& c = GetParam();
  Sandbox box;
  WriteFile(box / "MAP.VKM", OldMap());
  c.make(box);
  const Tree before = Scan(box.work());
  const vek2_test::RunResult run = RunJob(box, {Program::tiledit, "", "", {}, {"--export", "MAP", c.out}});
  EXPECT_EQ(run.status, c.status) << run.output;
  if (!c.says.empty()) {
    EXPECT_NE(run.output.find(c.says + "\n"), std::string::npos) << run.output;
  }
  Tree after = Scan(box.work());
  for (const std::string& name : c.made) {
    ASSERT_EQ(after.count(name), 1u) << name;
    EXPECT_EQ(after.at(name).kind, 'f') << name;
  }
  if (!c.holds.empty()) {
    EXPECT_NE(after.at(c.made.front()).data.find(c.holds), std::string::npos) << after.at(c.made.front()).data;
  }
  for (const std::string& name : c.made) after.erase(name);
  EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(Files, Exports, testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace safety
