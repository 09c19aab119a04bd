/*
 * Holds the steps from the options and a picture file to pixels in the kit's colours.
 * TakeGivenPicture reports and takes the picture and applies the colour key, InKitColours picks
 * how its colours are reached, and ImageBlock lays out the result. Errors end the run through
 * Fail, so callers have no failure to test for. Notes and warnings are gathered in lines and left
 * for the caller to print.
 */
#include "imgconv/conversion.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "imgconv/pcx.h"
#include "imgconv/read_picture.h"
#include "imgconv/transparency.h"
#include "kit/file_name.h"
#include "kit/image_block.h"
#include "platform/console.h"
#include "platform/ending.h"

void Fail(const std::string& message, const std::string& why) {
  if (why.empty()) pc::EndProgram(pc::kStatusFailed, {"!! " + message});
  pc::EndProgram(pc::kStatusFailed, {"!! " + message, why});
}

KitPalette LoadGivenPalette(const std::string& given) {
  // The word default is taken before any file is looked for, and no extension is added to it.
  if (given == "default") return DefaultKitPalette();
  const std::string name = vek2::WithDefaultExtension(given, ".PAL");
  std::vector<uint8_t> bytes;
  std::string why;
  if (!ReadWholeFile(name, bytes, why)) Fail("Error reading palette file " + name, why);
  // Longer files are accepted; only their first kPaletteSize bytes are used.
  if (bytes.size() < kPaletteSize) {
    Fail("Error reading palette file " + name,
         "it holds " + std::to_string(bytes.size()) + " bytes; a palette file holds 768");
  }
  KitPalette palette{};
  std::copy_n(bytes.begin(), kPaletteSize, palette.begin());
  return palette;
}

Picture ReadGivenPicture(const std::string& input_name, const Options& options,
                         const PictureLimits& limits, std::vector<std::string>& lines) {
  PictureFile file = ReadPictureFile(input_name, limits);
  return TakeGivenPicture(file, input_name, options, lines);
}

Picture TakeGivenPicture(PictureFile& file, const std::string& input_name, const Options& options,
                         std::vector<std::string>& lines) {
  if (!file.read.picture) {
    Fail("Error while reading " + file.format + " file.", file.read.problem);
  }
  Picture& picture = *file.read.picture;
  if (file.format == "PCX") {
    ShowPcxInfo(input_name);
  } else {
    pc::console::WriteLn(file.name + " : " + picture.kind);
    pc::console::WriteLn("Size: " + std::to_string(picture.width) + "x" +
                         std::to_string(picture.height));
  }
  lines.insert(lines.end(), file.read.warnings.begin(), file.read.warnings.end());
  if (options.transparent) {
    // The key is applied while the picture still has its own colours, before InKitColours changes
    // them. An empty string means success.
    const std::string problem = ApplyColourKey(picture, *options.transparent, lines);
    if (!problem.empty()) Fail("Error making " + file.name + " transparent.", problem);
  }
  // Moves the picture out of file, so file.read.picture must not be used for its pixels
  // afterwards.
  return std::move(picture);
}

std::optional<KitPalette> GivenPalette(const Options& options) {
  if (!options.palette) return std::nullopt;
  return LoadGivenPalette(*options.palette);
}

KitPicture InKitColours(Picture&& picture, const std::optional<KitPalette>& given,
                        const Options& options, std::vector<std::string>& lines) {
  KitPicture kit;
  // A given palette wins even over a picture's own table. Otherwise an indexed picture keeps its
  // table, and only the rest go to OwnColours, the one branch where dither counts.
  if (given) {
    kit = MapOntoPalette(picture, *given);
  } else if (picture.indexed) {
    return KeepIndexed(std::move(picture));  // its pixels as they are, not copied
  } else if (!OwnColours(picture, options.dither, kit)) {
    Fail("Error while reducing the picture's colours.",
         "the quantiser failed; try --palette default");
  }
  // MeanError compares with the source picture, so the branches that reach this line must leave it
  // unmoved; the indexed branch returns earlier and adds no line.
  if (!kit.note.empty()) lines.push_back(ErrorNote(kit.note, MeanError(picture, kit)));
  return kit;
}

std::vector<uint8_t> ImageBlock(const KitPicture& kit) {
  std::vector<uint8_t> block(vek2::kImageHeaderSize);
  // The size goes in as two int16_t values, so width and height must not exceed 32767.
  vek2::SetImageSize(block.data(), static_cast<int16_t>(kit.width), static_cast<int16_t>(kit.height));
  block.insert(block.end(), kit.pixels.begin(), kit.pixels.end());
  return block;
}

std::string ErrorNote(const std::string& note, double mean_error) {
  char error[32];
  // Two decimals are always written: 0.9 comes out as "; mean error 0.90 of 255."
  std::snprintf(error, sizeof error, "%.2f", mean_error);
  return note + "; mean error " + error + " of 255.";
}
