// Pictures of every kind, made by Pillow and netpbm: what the converter
// writes against what Pillow decodes, the refusals and what they leave on
// disk, --palette, and the way back out through --to-png.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "pcx_builder.h"
#include "pillow_dump.h"
#include "program_runner.h"

namespace {


struct Converted {
  RunResult run;
  Bytes image, palette;
  int width() const { return image[0] | image[1] << 8; }
  int height() const { return image[2] | image[3] << 8; }
  // The kit colour of pixel i at 6 bits.
  int Channel(size_t i, int c) const { return palette[3 * image[4 + i] + static_cast<size_t>(c)]; }
};

Converted Convert(const std::string& file, const std::vector<std::string>& options = {}) {
  Sandbox box;
  fs::copy_file(kPictures / file, box / file);
  std::vector<std::string> args = options;
  args.insert(args.end(), {file, "OUT", "OUT.PAL"});
  Converted c;
  c.run = RunImgconv(box, args);
  c.image = ReadFile(box / "OUT.VKI");
  c.palette = ReadFile(box / "OUT.PAL");
  return c;
}

// The mean over opaque pixels of |kit colour - Pillow's colour|, 8-bit units.
double MeanError(const Converted& c, const Pillow& p) {
  double total = 0;
  int opaque = 0;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    if (p.rgba[4 * i + 3] < 128) continue;
    for (int ch = 0; ch < 3; ++ch) total += std::abs(Eight(c.Channel(i, ch)) - p.rgba[4 * i + static_cast<size_t>(ch)]);
    ++opaque;
  }
  return total / (3.0 * opaque);
}

struct Exact {
  const char* file;
  const char* pillow;
  bool shift;  // PCX colours are shifted right by 2, the others rounded
};

class PalettePicture : public ::testing::TestWithParam<Exact> {};

// Indexed pictures keep every index and every colour.
TEST_P(PalettePicture, KeepsPillowsIndicesAndColours) {
  const Exact& e = GetParam();
  const Pillow p = ReadPillow(e.pillow);
  ASSERT_TRUE(p.indexed);
  const Converted c = Convert(e.file);
  ASSERT_EQ(c.run.status, 0) << c.run.out;
  EXPECT_EQ(c.run.lines.back(), "Conversion done.");
  ASSERT_EQ(c.image.size(), static_cast<size_t>(p.width * p.height + 4));
  EXPECT_EQ(c.width(), p.width);
  EXPECT_EQ(c.height(), p.height);
  EXPECT_TRUE(std::equal(p.indices.begin(), p.indices.end(), c.image.begin() + 4));
  ASSERT_EQ(c.palette.size(), 768u);
  for (size_t i = 0; i < 768; ++i) {
    ASSERT_EQ(c.palette[i], e.shift ? p.palette[i] >> 2 : Round6(p.palette[i])) << "palette byte " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PalettePicture,
    ::testing::Values(Exact{"palette.png", "palette", false}, Exact{"palette4.png", "palette4", false},
                      Exact{"sheet.png", "sheet", false}, Exact{"picture.gif", "picture", false},
                      Exact{"picture8.bmp", "picture8", false},
                      Exact{"pillow_odd5x3.pcx", "pillow_odd5x3", true},
                      Exact{"pillow_odd49.pcx", "pillow_odd49", true}),
    [](const auto& param) { return std::string(param.param.pillow); });

// True-colour pictures of at most 256 colours (greys included) get exactly
// their colours, within the 6-bit rounding; transparent pixels are colour 0.
TEST(TrueColourPicture, OfFewColoursKeepsEachColour) {
  for (const char* name : {"grey", "few", "rgba"}) {
    const std::string file = std::string(name) + ".png";
    const Pillow p = ReadPillow(name);
    const Converted c = Convert(file);
    ASSERT_EQ(c.run.status, 0) << c.run.out;
    ASSERT_EQ(c.image.size(), static_cast<size_t>(p.width * p.height + 4)) << name;
    const bool has_transparent = std::string(name) == "rgba";
    for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
      if (p.rgba[4 * i + 3] < 128) {
        ASSERT_TRUE(has_transparent) << name;
        ASSERT_EQ(c.image[4 + i], 0) << name << " pixel " << i;
        continue;
      }
      if (has_transparent) {
        ASSERT_NE(c.image[4 + i], 0) << name << " pixel " << i << ": opaque but transparent";
      }
      for (int ch = 0; ch < 3; ++ch) {
        ASSERT_EQ(c.Channel(i, ch), Round6(p.rgba[4 * i + static_cast<size_t>(ch)])) << name << " pixel " << i;
      }
    }
  }
}

TEST(TrueColourPicture, BmpOf24BitsKeepsEachColour) {
  const Pillow p = ReadPillow("picture24");
  const Converted c = Convert("picture24.bmp");
  ASSERT_EQ(c.run.status, 0) << c.run.out;
  for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
    for (int ch = 0; ch < 3; ++ch) {
      ASSERT_EQ(c.Channel(i, ch), Round6(p.rgba[4 * i + static_cast<size_t>(ch)])) << "pixel " << i;
    }
  }
}

// 64 x 40 pixels of 2560 colours, smooth in red and green and noisy in blue:
// a hard picture for 256 colours. Measured mean error (8-bit units, against
// Pillow's pixels): 8.59 dithered, 8.39 not; pngquant 2.17 gives 8.57 and
// ImageMagick's -colors 256 10.66 on the same picture. A palette entry off by
// one place or colours kept at fewer bits lands far above the bound.
constexpr double kQuantiserBound = 9.5;

TEST(TrueColourPicture, OfManyColoursIsReducedWithASmallMeanError) {
  const Pillow p = ReadPillow("rgb");
  for (const char* dither : {"--dither", "--no-dither"}) {
    const Converted c = Convert("rgb.png", {dither});
    ASSERT_EQ(c.run.status, 0) << c.run.out;
    const double error = MeanError(c, p);
    EXPECT_LT(error, kQuantiserBound) << dither;
    EXPECT_NE(c.run.out.find(std::string("Reduced to 256 colours, ") +
                             (dither[2] == 'd' ? "dithered" : "not dithered")),
              std::string::npos)
        << c.run.out;
    std::printf("rgb.png %s: mean error %.2f\n", dither, error);
  }
}

// A 24-bit BMP of width x height pixels whose colour follows x alone: each
// column one colour, 32 ramps of red in steps of 8, each at its own green,
// more colours than 256 can hold without an error dithering shows.
Bytes ColumnRampBmp(int width, int height) {
  const auto row_bytes = static_cast<size_t>((3 * width + 3) / 4 * 4);
  Bytes bmp(54 + row_bytes * static_cast<size_t>(height));
  const auto put = [&](size_t at, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) bmp[at + static_cast<size_t>(i)] = static_cast<uint8_t>(value >> (8 * i));
  };
  bmp[0] = 'B';
  bmp[1] = 'M';
  put(2, static_cast<uint32_t>(bmp.size()), 4);
  put(10, 54, 4);
  put(14, 40, 4);
  put(18, static_cast<uint32_t>(width), 4);
  put(22, static_cast<uint32_t>(height), 4);
  put(26, 1, 2);
  put(28, 24, 2);
  for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) {
      uint8_t* pixel = bmp.data() + 54 + y * row_bytes + 3 * x;
      pixel[0] = 128;                               // blue
      pixel[1] = static_cast<uint8_t>(x / 32 * 8);  // green
      pixel[2] = static_cast<uint8_t>(x % 32 * 8);  // red
    }
  }
  return bmp;
}

// Without dithering a pixel's index follows its colour alone, so every
// column of one colour stays one index; dithering spreads each pixel's error
// over its neighbours, so columns of one colour take several. Measured: no
// column varies not dithered, 451 of the 1024 dithered.
TEST(TrueColourPicture, OnlyDitheringGivesPixelsOfOneColourSeveralIndices) {
  constexpr int kWidth = 1024, kHeight = 16;
  for (const char* dither : {"--dither", "--no-dither"}) {
    SCOPED_TRACE(dither);
    Sandbox box;
    WriteFile(box / "RAMP.BMP", ColumnRampBmp(kWidth, kHeight));
    const RunResult run = RunImgconv(box, {dither, "RAMP.BMP", "OUT", "OUT.PAL"});
    ASSERT_EQ(run.status, 0) << run.out;
    const Bytes image = ReadFile(box / "OUT.VKI");
    ASSERT_EQ(image.size(), 4u + kWidth * kHeight);
    int varying = 0;
    for (size_t x = 0; x < kWidth; ++x) {
      for (size_t y = 1; y < kHeight; ++y) {
        if (image[4 + y * kWidth + x] != image[4 + x]) {
          ++varying;
          break;
        }
      }
    }
    std::printf("ramp %s: %d of %d columns of one colour take several indices\n", dither, varying,
                kWidth);
    if (dither[2] == 'd') {
      EXPECT_GT(varying, kWidth / 4);
    } else {
      EXPECT_EQ(varying, 0);
    }
  }
}

// With --palette every pixel takes the nearest colour of that palette, and
// the palette written is that palette.
TEST(GivenPalette, MapsEveryKindOntoIt) {
  Bytes given(768);
  for (size_t i = 0; i < 768; ++i) given[i] = static_cast<uint8_t>((i * 11) % 64);
  for (const char* file : {"few.png", "palette.png", "pillow_odd49.pcx", "rgba.png"}) {
    Sandbox box;
    fs::copy_file(kPictures / file, box / file);
    WriteFile(box / "GAME.PAL", given);
    const RunResult run = RunImgconv(box, {"--palette", "GAME", file, "OUT", "OUT.PAL"});
    ASSERT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(ReadFile(box / "OUT.PAL"), given) << file;
    const Bytes image = ReadFile(box / "OUT.VKI");
    const std::string stem = fs::path(file).stem().string();
    const Pillow p = ReadPillow(stem);
    for (size_t i = 0; i < static_cast<size_t>(p.width * p.height); ++i) {
      const uint8_t* px = &p.rgba[4 * i];
      if (px[3] < 128) {
        ASSERT_EQ(image[4 + i], 0) << file;
        continue;
      }
      const int r = px[0], g = px[1], b = px[2];  // the picture's 8-bit colours
      auto distance = [&](size_t e) {
        const int dr = Eight(given[3 * e]) - r, dg = Eight(given[3 * e + 1]) - g, db = Eight(given[3 * e + 2]) - b;
        return dr * dr + dg * dg + db * db;
      };
      size_t best = 1;  // colour 0 is the transparent one alone, in every picture
      for (size_t e = best; e < 256; ++e) {
        if (distance(e) < distance(best)) best = e;
      }
      ASSERT_EQ(image[4 + i], best) << file << " pixel " << i;
    }
  }
}

TEST(GivenPalette, DefaultIsTheKitsTable) {
  const Converted c = Convert("few.png", {"--palette=default"});
  ASSERT_EQ(c.run.status, 0) << c.run.out;
  ASSERT_EQ(c.palette.size(), 768u);
  // A few entries of the kit's table: 0 black, 9 light blue, 127 grey 35.
  EXPECT_EQ(Bytes(c.palette.begin(), c.palette.begin() + 3), (Bytes{0, 0, 0}));
  EXPECT_EQ(Bytes(c.palette.begin() + 27, c.palette.begin() + 30), (Bytes{21, 21, 63}));
  EXPECT_EQ(Bytes(c.palette.begin() + 381, c.palette.begin() + 384), (Bytes{35, 35, 35}));
}

// PNG in, the kit's files, and --to-png back out give the same picture: the
// back PNG converts again to the very same files.
TEST(ToPng, RoundTripGivesTheSamePixelsAndPalette) {
  for (const char* file : {"palette.png", "few.png", "rgb.png", "pillow_odd49.pcx"}) {
    Sandbox box;
    fs::copy_file(kPictures / file, box / file);
    ASSERT_EQ(RunImgconv(box, {file, "ONE", "ONE.PAL"}).status, 0) << file;
    const RunResult back = RunImgconv(box, {"--to-png", "ONE", "ONE.PAL", "BACK.PNG"});
    ASSERT_EQ(back.status, 0) << back.out;
    EXPECT_EQ(back.lines.back(), "Conversion done.");
    const Bytes png = ReadFile(box / "BACK.PNG");
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(Bytes(png.begin() + 1, png.begin() + 4), (Bytes{'P', 'N', 'G'}));
    ASSERT_EQ(RunImgconv(box, {"BACK.PNG", "TWO", "TWO.PAL"}).status, 0) << file;
    EXPECT_EQ(ReadFile(box / "TWO.VKI"), ReadFile(box / "ONE.VKI")) << file;
    EXPECT_EQ(ReadFile(box / "TWO.PAL"), ReadFile(box / "ONE.PAL")) << file;
  }
}

TEST(ToPng, RefusesBrokenInputsAndWritesNothing) {
  Bytes image = {4, 0, 2, 0, 1, 2, 3, 4, 5, 6, 7, 8};
  const struct {
    const char* what;
    Bytes image, palette;
    const char* message;
  } cases[] = {
      {"image cut short", Bytes(image.begin(), image.end() - 1), Bytes(768, 1),
       "!! Error reading image file I.VKI"},
      {"no size", Bytes{0, 0, 2, 0}, Bytes(768, 1), "!! Error reading image file I.VKI"},
      {"size words only", Bytes{1, 0}, Bytes(768, 1), "!! Error reading image file I.VKI"},
      {"palette too short", image, Bytes(767, 1), "!! Error reading palette file P.PAL"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "I.VKI", c.image);
    WriteFile(box / "P.PAL", c.palette);
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"--to-png", "I", "P", "OUT.PNG"});
    EXPECT_EQ(run.status, 1) << c.what;
    EXPECT_NE(run.out.find(c.message), std::string::npos) << c.what << ": " << run.out;
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

// Every refusal says why in a line of its own and leaves every file as it
// was.
TEST(Refusal, SaysWhyAndChangesNothing) {
  Bytes depth4 = PcxFile(SizeCorners(4, 4), Bytes(16, 1));
  depth4[3] = 4;  // a header that says 4 bits a pixel on 8-bit data
  Bytes png = ReadFile(kPictures / "palette.png");
  png.resize(png.size() / 2);
  Bytes bmp16 = ReadFile(kPictures / "picture24.bmp");
  bmp16[28] = 16;
  const struct {
    const char* what;
    Bytes file;
    const char* error;
    const char* why;  // a part of the reason line
  } cases[] = {
      {"24-bit PCX", ReadFile(kPictures / "pillow_rgb24.pcx"), "!! Error while reading PCX file.",
       "24-bit colour in 3 planes; save it as a 256-colour picture or a PNG"},
      {"4-bit PCX", ReadFile(kPictures / "netpbm_4bit.pcx"), "!! Error while reading PCX file.",
       "4-bit colour in 1 plane"},
      {"4 bits said on 8-bit data", depth4, "!! Error while reading PCX file.", "4-bit colour in 1 plane"},
      {"over the limit", PcxFile(SizeCorners(400, 300), Bytes(100, 1)), "!! Error while reading PCX file.",
       "400 x 300 is 120000 pixels; a kit image holds at most 65531: crop it, or cut it into tiles with --tiles"},
      {"data ends early", PcxFile(SizeCorners(10, 10), Bytes(30, 1), {}), "!! Error while reading PCX file.",
       "ends after 30 of its 100 pixels"},
      {"not a picture", Bytes(2000, 'x'), "!! Error while reading PCX file.",
       "not a picture IMGCONV reads (PCX, PNG, GIF, BMP, TGA, JPEG or Aseprite)"},
      {"PNG cut short", png, "!! Error while reading PNG file.", "the PNG data is damaged"},
      {"PNG too large", ReadFile(kPictures / "rgb.png"), "", ""},  // fits: no refusal
      {"16-bit BMP", bmp16, "!! Error while reading BMP file.", "16-bit colour"},
  };
  for (const auto& c : cases) {
    if (!*c.error) continue;
    Sandbox box;
    WriteFile(box / "IN.PIC", c.file);
    WriteFile(box / "OUT.VKI", Bytes{1, 0, 1, 0, 'o'});  // an older 1 x 1 image
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"IN.PIC", "OUT", "OUT.PAL"});
    EXPECT_EQ(run.status, 1) << c.what;
    ASSERT_GE(run.lines.size(), 2u) << c.what;
    EXPECT_EQ(run.lines[run.lines.size() - 2], c.error) << c.what;
    EXPECT_NE(run.lines.back().find(c.why), std::string::npos) << c.what << ": " << run.lines.back();
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

TEST(Refusal, UnmarkedPaletteConvertsWithAWarning) {
  Sandbox box;
  Bytes file = PcxFile(SizeCorners(2, 1), {1, 2}, {});
  file.push_back(0xEE);
  const Bytes colours = TestPalette();
  file.insert(file.end(), colours.begin(), colours.end());
  WriteFile(box / "IN.PCX", file);
  const RunResult run = RunImgconv(box, {"IN.PCX", "OUT", "OUT.PAL"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(std::count_if(run.lines.begin(), run.lines.end(),
                          [](const std::string& l) { return l.rfind("Warning: no 0Ch", 0) == 0; }),
            1)
      << run.out;
  EXPECT_EQ(run.lines.back(), "Conversion done.");
}

}  // namespace
