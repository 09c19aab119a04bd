// What pixel artists hand the converter: transparency wherever a picture
// keeps it, a colour key, one palette for a set of sprites, and damaged
// files said as damaged.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

struct Out {
  RunResult run;
  Bytes image, palette;
  // Pixel i's colour at 6 bits.
  int Channel(size_t i, int c) const { return palette[3 * image[4 + i] + static_cast<size_t>(c)]; }
};

Out ConvertIn(Sandbox& box, const std::string& file, std::vector<std::string> options = {}) {
  if (!fs::exists(box / file)) fs::copy_file(kPictures / file, box / file);
  options.insert(options.end(), {file, "OUT", "OUT.PAL"});
  Out o;
  o.run = RunImgconv(box, options);
  o.image = ReadFile(box / "OUT.VKI");
  o.palette = ReadFile(box / "OUT.PAL");
  return o;
}

// Every see-through pixel (as Pillow reads it) is colour 0, every other one
// isn't, and shows Pillow's colour.
void ExpectTransparencyKept(const Out& o, const Pillow& p, const std::string& what,
                            const std::vector<uint8_t>& key = {}) {
  ASSERT_EQ(o.run.status, 0) << what << ": " << o.run.out;
  ASSERT_EQ(o.image.size(), static_cast<size_t>(p.width * p.height + 4)) << what;
  int transparent = 0;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    const uint8_t* px = &p.rgba[4 * i];
    const bool keyed = key.size() == 3 && px[0] == key[0] && px[1] == key[1] && px[2] == key[2];
    if (px[3] < 128 || keyed) {
      ASSERT_EQ(o.image[4 + i], 0) << what << " pixel " << i;
      ++transparent;
      continue;
    }
    ASSERT_NE(o.image[4 + i], 0) << what << " pixel " << i << " is opaque";
    for (int c = 0; c < 3; ++c) ASSERT_EQ(o.Channel(i, c), Round6(px[c])) << what << " pixel " << i;
  }
  EXPECT_GT(transparent, 0) << what;
}

TEST(Transparency, APaletteEntryNotAtZeroMovesThereInEveryReader) {
  const struct {
    const char* file;
    const char* pillow;
  } cases[] = {{"trans1.gif", "trans1"}, {"trns5.png", "trns5"}};
  for (const auto& c : cases) {
    Sandbox box;
    ExpectTransparencyKept(ConvertIn(box, c.file), ReadPillow(c.pillow), c.file);
  }
}

TEST(Transparency, AColourKeyMakesItsPixelsColourZero) {
  Sandbox box;
  ExpectTransparencyKept(ConvertIn(box, "keyed.png", {"--transparent", "#FF00ff"}), ReadPillow("keyed"),
                         "keyed.png", {255, 0, 255});
  // An index keys a palette picture's entry: picture8.bmp's entry 7.
  Sandbox indexed;
  const Out o = ConvertIn(indexed, "picture8.bmp", {"--transparent=7"});
  ASSERT_EQ(o.run.status, 0) << o.run.out;
  const Pillow p = ReadPillow("picture8");
  for (size_t i = 0; i < p.indices.size(); ++i) {
    EXPECT_EQ(o.image[4 + i] == 0, p.indices[i] == 7) << "pixel " << i;
  }
}

TEST(Transparency, AKeyThatCantApplyIsRefusedOrSaid) {
  const struct {
    const char* what;
    const char* file;
    const char* key;
    int status;
    const char* line;
  } cases[] = {
      {"an index for a true-colour picture", "keyed.png", "3", 1, "give the colour as #RRGGBB"},
      {"an index past the table", "trans1.gif", "200", 1, "colour table holds 8 entries"},
      {"a colour no pixel has", "keyed.png", "#123456", 0, "Warning: no pixel has the colour #123456"},
      {"not a colour", "keyed.png", "#12345", 2, "--transparent #12345: give a colour"},
      {"an index too large", "keyed.png", "256", 2, "--transparent 256"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    fs::copy_file(kPictures / c.file, box / c.file);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"--transparent", c.key, c.file, "OUT", "OUT.PAL"});
    EXPECT_EQ(run.status, c.status) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.line), std::string::npos) << c.what << ": " << run.out;
    if (c.status != 0) {
      EXPECT_TRUE(box.Snapshot() == before) << c.what;
    }
  }
}

// Under --palette no opaque pixel is colour 0, with or without transparent
// pixels, and a colour takes the same index in every picture.
TEST(Transparency, GivenPaletteNeverGivesAnOpaquePixelColourZero) {
  Sandbox box;
  const Out plain = ConvertIn(box, "keyed.png", {"--palette", "default"});
  ASSERT_EQ(plain.run.status, 0) << plain.run.out;
  const Out keyed = ConvertIn(box, "keyed.png", {"--palette", "default", "--transparent", "#ff00ff"});
  ASSERT_EQ(keyed.run.status, 0) << keyed.run.out;
  const Pillow p = ReadPillow("keyed");
  int black = 0;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    EXPECT_NE(plain.image[4 + i], 0) << "pixel " << i;
    const bool magenta = p.rgba[4 * i] == 255 && p.rgba[4 * i + 1] == 0 && p.rgba[4 * i + 2] == 255;
    EXPECT_EQ(keyed.image[4 + i], magenta ? 0 : plain.image[4 + i]) << "pixel " << i;
    black += p.rgba[4 * i] == 0 && p.rgba[4 * i + 1] == 0 && p.rgba[4 * i + 2] == 0;
  }
  EXPECT_EQ(black, 2);  // the fixture's two black eyes, which were colour 0 once
}

// A sprite's round trip: --to-png --transparent 0 marks the kit's colour 0
// see-through, and the PNG converts back to the same files.
TEST(Transparency, ToPngMarksColourZeroSoTheRoundTripKeepsIt) {
  Sandbox box;
  ASSERT_EQ(ConvertIn(box, "keyed.png", {"--transparent", "#ff00ff"}).run.status, 0);
  const RunResult back = RunImgconv(box, {"--to-png", "--transparent", "0", "OUT", "OUT.PAL", "BACK.PNG"});
  ASSERT_EQ(back.status, 0) << back.out;
  const Bytes png = ReadFile(box / "BACK.PNG");
  const std::string text(png.begin(), png.end());
  ASSERT_NE(text.find("tRNS"), std::string::npos);
  const RunResult again = RunImgconv(box, {"BACK.PNG", "TWO", "TWO.PAL"});
  ASSERT_EQ(again.status, 0) << again.out;
  EXPECT_EQ(ReadFile(box / "TWO.VKI"), ReadFile(box / "OUT.VKI"));
  EXPECT_EQ(ReadFile(box / "TWO.PAL"), ReadFile(box / "OUT.PAL"));
  // Without --transparent the PNG is opaque, as before.
  ASSERT_EQ(RunImgconv(box, {"--to-png", "OUT", "OUT.PAL", "OPAQUE.PNG"}).status, 0);
  const Bytes opaque = ReadFile(box / "OPAQUE.PNG");
  EXPECT_EQ(std::string(opaque.begin(), opaque.end()).find("tRNS"), std::string::npos);
}

// The first chunk of the given type: where its data starts and its length.
size_t ChunkData(const Bytes& png, const std::string& type, size_t& length) {
  for (size_t at = 8; at + 8 <= png.size();) {
    length = static_cast<size_t>(png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3]);
    if (std::string(png.begin() + static_cast<long>(at) + 4, png.begin() + static_cast<long>(at) + 8) == type) {
      return at + 8;
    }
    at += 12 + length;
  }
  return 0;
}

// --to-png --transparent #RRGGBB finds the entries a picture of that colour
// got: the palette holds 6 bits, so #808080 is the entry 32,32,32 (shown as
// #828282). A colour no entry has is said.
TEST(Transparency, ToPngFindsAKeyColourAtThePalettesSixBits) {
  const struct {
    const char* key;
    bool marked;  // entry 1 see-through, entry 2 not
  } cases[] = {{"#808080", true}, {"#828282", true}, {"#123456", false}};
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "K.VKI", Bytes{2, 0, 1, 0, 1, 2});
    Bytes palette(768, 0);
    palette[3] = palette[4] = palette[5] = 32;
    palette[6] = 63, palette[8] = 63;
    WriteFile(box / "K.PAL", palette);
    const RunResult run = RunImgconv(box, {"--to-png", "--transparent", c.key, "K", "K.PAL", "K.PNG"});
    ASSERT_EQ(run.status, 0) << run.out;
    const Bytes png = ReadFile(box / "K.PNG");
    size_t length = 0;
    const size_t trns = ChunkData(png, "tRNS", length);
    if (c.marked) {
      ASSERT_GE(length, 2u) << c.key;
      EXPECT_EQ(png[trns + 1], 0) << c.key;
      EXPECT_TRUE(length < 3 || png[trns + 2] == 255) << c.key;
    } else {
      EXPECT_EQ(trns, 0u) << c.key;
      EXPECT_NE(run.out.find("Warning: no entry of the palette has the colour #123456"), std::string::npos)
          << run.out;
    }
  }
}

TEST(BadFiles, AreSaidAsBad) {
  // An 8-bit BMP whose table says 4 entries while its pixels name up to 90.
  Bytes bmp = ReadFile(kPictures / "picture8.bmp");
  bmp[46] = 4;
  bmp[47] = bmp[48] = bmp[49] = 0;
  Sandbox box;
  WriteFile(box / "BAD.BMP", bmp);
  const auto before = box.Snapshot();
  const RunResult run = RunImgconv(box, {"BAD.BMP", "OUT", "OUT.PAL"});
  EXPECT_EQ(run.status, 1) << run.out;
  EXPECT_NE(run.out.find("!! Error while reading BMP file."), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("of a table of 4 entries: the file is damaged"), std::string::npos) << run.out;
  EXPECT_TRUE(box.Snapshot() == before);

  // A PNG whose tRNS chunk has a bad CRC: libpng drops the chunk, and the
  // converter says so in one line.
  Bytes png = ReadFile(kPictures / "trns5.png");
  size_t length = 0;
  const size_t data = ChunkData(png, "tRNS", length);
  ASSERT_NE(data, 0u);
  png[data + length] ^= 0xFF;
  Sandbox damaged;
  WriteFile(damaged / "BAD.PNG", png);
  const RunResult warned = RunImgconv(damaged, {"BAD.PNG", "OUT", "OUT.PAL"});
  EXPECT_EQ(warned.status, 0) << warned.out;
  EXPECT_EQ(std::count_if(warned.lines.begin(), warned.lines.end(),
                          [](const std::string& l) { return l.rfind("Warning: the PNG file is damaged", 0) == 0; }),
            1)
      << warned.out;
  EXPECT_EQ(warned.lines.back(), "Conversion done.");
}

}  // namespace
