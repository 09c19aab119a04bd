// Aseprite sprites written by make_aseprite.py from the format's public
// description, against the frames that script composes on its own: visible
// layers only, cels at their offsets, linked cels, the transparent index,
// and the indexed palette kept exactly.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pillow_dump.h"
#include "program_runner.h"

namespace {

struct Expected {
  int width = 0, height = 0;
  std::vector<Bytes> frames;  // RGBA
};

// Sizes and the frame count are 16-bit words, low byte first: width, height, count, then the
// frames' RGBA bytes back to back from byte 6. A 4 x 2 frame takes 32 bytes, so frame 1 would
// start at byte 38.
Expected ReadExpected(const std::string& name) {
  const Bytes b = ReadFile(kPictures / (name + ".expected"));
  Expected e;
  e.width = b[0] | b[1] << 8;
  e.height = b[2] | b[3] << 8;
  const size_t size = static_cast<size_t>(e.width * e.height * 4);
  for (size_t f = 0, count = static_cast<size_t>(b[4] | b[5] << 8); f < count; ++f) {
    const auto at = b.begin() + static_cast<long>(6 + f * size);
    e.frames.emplace_back(at, at + static_cast<long>(size));
  }
  return e;
}

// Compares a .VKI image, whose pixels follow a 4-byte header, with one RGBA frame of the same
// size. A failed ASSERT leaves only this function; the calling test runs on.
void ExpectFrame(const Bytes& image, const Bytes& palette, const Bytes& rgba, const std::string& what) {
  ASSERT_EQ(image.size(), rgba.size() / 4 + 4) << what;
  bool see_through = false;
  // A full pass first, because the opaque pixels before the first see-through one need the answer
  // too. Alpha 127 counts as see-through, 128 as opaque.
  for (size_t i = 0; i < rgba.size() / 4; ++i) see_through |= rgba[4 * i + 3] < 128;
  for (size_t i = 0; i < rgba.size() / 4; ++i) {
    if (rgba[4 * i + 3] < 128) {
      ASSERT_EQ(image[4 + i], 0) << what << " pixel " << i << " is transparent";
      continue;
    }
    // A frame without see-through pixels may use entry 0 for an ordinary colour, so index 0 is
    // ruled out only when the frame has some.
    if (see_through) {
      ASSERT_NE(image[4 + i], 0) << what << " pixel " << i << " is opaque";
    }
    for (size_t c = 0; c < 3; ++c) {
      ASSERT_EQ(palette[3 * image[4 + i] + c], Round6(rgba[4 * i + c])) << what << " pixel " << i;
    }
  }
}

TEST(Aseprite, FramesAreComposedFromTheVisibleLayers) {
  const struct {
    const char* name;
    // Milliseconds, indexed by frame: a sprite with more than two expected frames needs a longer
    // array.
    int delays[2];
  } sprites[] = {{"indexed", {100, 150}}, {"rgba", {100, 0}}, {"grey", {100, 0}}};
  for (const auto& s : sprites) {
    const Expected e = ReadExpected(s.name);
    Sandbox box;
    const std::string file = std::string(s.name) + ".aseprite";
    fs::copy_file(kPictures / file, box / file);
    const RunResult run = RunImgconv(box, {"--frames", file, "F", "F.PAL"});
    ASSERT_EQ(run.status, 0) << run.out;
    const Bytes palette = ReadFile(box / "F.PAL");
    std::string delays;
    for (size_t f = 0; f < e.frames.size(); ++f) {
      // The fixed "F0" gives the two-digit file number for frames 0 to 9 only.
      const std::string frame = "F0" + std::to_string(f) + ".VKI";
      ExpectFrame(ReadFile(box / frame), palette, e.frames[f], file + " " + frame);
      delays += frame + " " + std::to_string(s.delays[f]) + "\r\n";
    }
    const Bytes text = ReadFile(box / "F.TXT");
    EXPECT_EQ(std::string(text.begin(), text.end()), delays) << file;
  }
}

// The indexed sprite's palette of 8 colours, its transparent index 3 moved
// to 0 and 0 to 3, the rest in place; a single conversion takes frame 0 and
// says that one frame was left out.
TEST(Aseprite, AnIndexedSpriteKeepsItsPaletteExactly) {
  const Bytes colours = {0, 0, 0, 200, 30, 30, 30, 200, 30, 255, 0, 255,
                         30, 30, 200, 250, 250, 0, 90, 90, 90, 255, 255, 255};
  Sandbox box;
  fs::copy_file(kPictures / "indexed.aseprite", box / "S.ASE");
  const RunResult run = RunImgconv(box, {"S.ASE", "S", "S.PAL"});
  ASSERT_EQ(run.status, 0) << run.out;
  EXPECT_NE(run.out.find("S.ASE : Aseprite, indexed"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 frames; the first was converted, 1 left out"), std::string::npos) << run.out;
  const Bytes palette = ReadFile(box / "S.PAL");
  // Entry 0 must show sprite entry 3, bytes 9 to 11 of the colours (255, 0, 255), and entry 3 the
  // black of sprite entry 0.
  const size_t moved[8] = {3, 1, 2, 0, 4, 5, 6, 7};  // kit entry -> sprite entry
  for (size_t e = 0; e < 8; ++e) {
    for (size_t c = 0; c < 3; ++c) {
      EXPECT_EQ(palette[3 * e + c], Round6(colours[3 * moved[e] + c])) << "entry " << e;
    }
  }
  // The palette alone doesn't prove the swap: the pixels' indices must have moved with it, or they
  // would show the wrong colours here.
  ExpectFrame(ReadFile(box / "S.VKI"), palette, ReadExpected("indexed").frames[0], "S.VKI");
}

TEST(Aseprite, DamagedSpritesAreRefused) {
  Bytes cut = ReadFile(kPictures / "indexed.aseprite");
  // Cuts only while the fixture is longer than 300 bytes; a shorter one would be padded with zeros
  // instead.
  cut.resize(300);
  Bytes depth = ReadFile(kPictures / "rgba.aseprite");
  // The low byte of the header's 16-bit colour depth, turning 32 into 24.
  depth[12] = 24;
  Bytes cel = ReadFile(kPictures / "rgba.aseprite");
  // Flipping bits in place keeps the file's length and chunk sizes, so the failure comes from
  // unpacking and not from a short file.
  cel[256] ^= 0x55;  // inside the first cel's compressed pixels (its zlib stream starts at 254)
  const struct {
    const char* what;
    Bytes file;
    const char* why;
  } cases[] = {
      {"cut short", cut, "the file is damaged"},
      {"a depth Aseprite doesn't write", depth, "a colour depth of 24 bits"},
      {"compressed pixels damaged", cel, "compressed pixels don't unpack"},
  };
  for (const auto& c : cases) {
    Sandbox box;
    WriteFile(box / "S.ASE", c.file);
    // Taken once the input is there, so an equal snapshot afterwards means that the refused run
    // left no output behind.
    const auto before = box.Snapshot();
    const RunResult run = RunImgconv(box, {"S.ASE", "S", "S.PAL"});
    EXPECT_EQ(run.status, 1) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find("!! Error while reading Aseprite file."), std::string::npos) << c.what << ": " << run.out;
    EXPECT_NE(run.out.find(c.why), std::string::npos) << c.what << ": " << run.out;
    EXPECT_TRUE(box.Snapshot() == before) << c.what;
  }
}

}  // namespace
