// The artists' fixtures in one table: what converting each gives, as the
// converter says it and as the image it writes holds it. The readers' pixels
// are checked against other tools in readers_test.cpp and artist_test.cpp;
// this is the verdict over the whole set, so a change in what any file
// gives shows here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

struct Verdict {
  const char* file;
  size_t colours_used;     // distinct colour indices in the written image
  size_t colour_zero;      // its pixels of colour 0 (transparent, where it has any)
  const char* said;        // the converter's line on its colours; "" keeps a colour table
};

constexpr Verdict kVerdicts[] = {
    {"trans1.gif", 6, 40, ""},
    {"trns5.png", 5, 40, ""},
    {"keyed.png", 3, 44, "Kept its 3 colours, at the palette's 6 bits a value"},
    {"moving.gif", 2, 1144, ""},
    {"disposal.gif", 1, 192, ""},
    {"moving.png", 2, 72, "Kept its 2 colours, at the palette's 6 bits a value"},
    {"tga24.tga", 35, 5, "Kept its 35 colours, at the palette's 6 bits a value"},
    {"tga24rle.tga", 35, 5, "Kept its 35 colours, at the palette's 6 bits a value"},
    {"tga32rle.tga", 36, 59, "Kept its 36 colours, at the palette's 6 bits a value"},
    {"tga8.tga", 35, 2, ""},
    {"tga8rle_pillow.tga", 35, 131, ""},
    {"tga_grey.tga", 22, 15, "Kept its 22 colours, at the palette's 6 bits a value"},
    {"rle8.bmp", 35, 2, ""},
    {"rle4.bmp", 13, 17, ""},
    {"fields32.bmp", 36, 59, "Kept its 36 colours, at the palette's 6 bits a value"},
    {"photo.jpg", 255, 4, "Reduced to 256 colours, dithered"},
    {"photo_grey.jpg", 46, 3, "Kept its 46 colours, at the palette's 6 bits a value"},
    {"indexed.aseprite", 7, 26, ""},
    {"rgba.aseprite", 68, 1, "Kept its 68 colours, at the palette's 6 bits a value"},
    {"grey.aseprite", 14, 4, "Kept its 14 colours, at the palette's 6 bits a value"},
};

TEST(ArtistFixtures, EachGivesItsVerdict) {
  for (const Verdict& v : kVerdicts) {
    SCOPED_TRACE(v.file);
    Sandbox box;
    fs::copy_file(kPictures / v.file, box / v.file);
    const RunResult run = RunImgconv(box, {v.file, "OUT", "OUT.PAL"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.lines.back(), "Conversion done.");
    std::string said;
    for (const std::string& line : run.lines) {
      if (line.starts_with("Kept its") || line.starts_with("Reduced to")) said = line.substr(0, line.find(';'));
    }
    EXPECT_EQ(said, v.said) << run.out;
    const Bytes image = ReadFile(box / "OUT.VKI");
    const std::set<uint8_t> used(image.begin() + 4, image.end());
    EXPECT_EQ(used.size(), v.colours_used);
    EXPECT_EQ(static_cast<size_t>(std::count(image.begin() + 4, image.end(), uint8_t{0})), v.colour_zero);
  }
}

}  // namespace
