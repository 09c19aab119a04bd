// --frames: every frame of an animation as a kit image of its own, in one
// palette, with the frames' delays in a text file beside them.
#include <cstdio>
#include <string>
#include <vector>

#include "imgconv/compose.h"
#include "imgconv/conversion.h"
#include "imgconv/kit_colours.h"
#include "imgconv/modes.h"
#include "imgconv/output_set.h"
#include "imgconv/pcx.h"
#include "kit/file_name.h"
#include "imgconv/read_picture.h"
#include "imgconv/transparency.h"
#include "platform/console.h"
#include "platform/files.h"

namespace {

// NAME00.VKI ...; three digits once there are more than 100 frames.
std::string FrameName(const std::string& stem, size_t frame, size_t count) {
  char digits[8];
  std::snprintf(digits, sizeof digits, count > 100 ? "%03zu" : "%02zu", frame);
  return stem + digits + ".VKI";
}

// Frames that are whole pictures in one colour table, none drawn over the
// one before (an Aseprite sprite's, a GIF's of full frames without
// transparency): their indices and table are kept as they are.
bool KeepsItsTable(const AnimationRead& a) {
  const Picture& first = a.pieces.front().picture;
  int see_through = 0;
  for (const Colour& c : first.colours) see_through += c.a < kOpaqueAlpha;
  for (const FramePiece& piece : a.pieces) {
    const Picture& p = piece.picture;
    if (!p.indexed || piece.left != 0 || piece.top != 0 || p.width != a.width ||
        p.height != a.height || p.colours != first.colours || (piece.blend && see_through > 0)) {
      return false;
    }
  }
  return see_through <= 1;
}

// The frames as one tall picture through the rule of palette pictures, so
// that the transparent entry moves to 0 alike in all of them.
std::vector<KitPicture> KeepTable(const AnimationRead& a) {
  Picture all = a.pieces.front().picture;
  all.pixels.clear();
  for (const FramePiece& piece : a.pieces) {
    all.pixels.insert(all.pixels.end(), piece.picture.pixels.begin(), piece.picture.pixels.end());
  }
  all.height = a.height * static_cast<int32_t>(a.pieces.size());
  const KitPicture kept = KeepIndexed(std::move(all));
  std::vector<KitPicture> kits;
  const size_t size = static_cast<size_t>(a.width) * static_cast<size_t>(a.height);
  for (size_t i = 0; i < a.pieces.size(); ++i) {
    KitPicture kit;
    kit.width = a.width;
    kit.height = a.height;
    kit.palette = kept.palette;
    const auto from = kept.pixels.begin() + static_cast<std::ptrdiff_t>(i * size);
    kit.pixels.assign(from, from + static_cast<std::ptrdiff_t>(size));
    kits.push_back(std::move(kit));
  }
  return kits;
}

}  // namespace

int ConvertFrames(const Options& options) {
  const std::string& input = options.names[0];
  const std::string& stem = options.names[1];
  const std::string& palette_name = options.names[2];
  {
    pc::DosFile file;  // checked as typed, as the one picture of old is
    if (input.size() > pc::kMaxFileName || !file.Reset(input)) {
      Fail("Error opening source file " + input);
    }
    file.Close();
  }
  const std::optional<KitPalette> given = GivenPalette(options);
  AnimationFile file = ReadAnimationFile(input, PictureLimits{});
  AnimationRead& animation = file.read;
  if (!animation.problem.empty()) {
    Fail("Error while reading " + file.format + " file.", animation.problem);
  }
  pc::console::WriteLn(file.name + " : " + animation.kind);
  pc::console::WriteLn("Size: " + std::to_string(animation.width) + "x" +
                       std::to_string(animation.height));

  // Every output is known once the frames are counted: checked before any is written.
  const size_t count = animation.pieces.size();
  OutputSet outputs;
  for (size_t i = 0; i < count; ++i) {
    outputs.Add("destination", FrameName(stem, i, count), pc::FileKind::kit_image);
  }
  outputs.Add("delay", stem + ".TXT", pc::FileKind::text);
  outputs.Add("palette", palette_name, pc::FileKind::palette);
  std::vector<RunFile> sources = {{"source", input}, {"source", PcxFileName(input)}};
  if (options.palette && *options.palette != "default") {
    sources.push_back({"--palette", vek2::WithDefaultExtension(*options.palette, ".PAL")});
  }
  outputs.CheckOrFail(sources);

  std::vector<std::string> lines = animation.warnings;
  if (options.transparent) {
    // The key counts as missing only when no frame has it.
    std::vector<std::string> missing;
    for (FramePiece& piece : animation.pieces) {
      const std::string problem = ApplyColourKey(piece.picture, *options.transparent, missing);
      if (!problem.empty()) Fail("Error making " + file.name + " transparent.", problem);
    }
    if (missing.size() == count) lines.push_back(missing.front());
  }
  std::vector<KitPicture> kits;
  std::string note;
  std::vector<Picture> frames;
  if (!given && KeepsItsTable(animation)) {
    kits = KeepTable(animation);
    note = "Kept its colour table";
    for (const FramePiece& piece : animation.pieces) frames.push_back(piece.picture);
  } else {
    frames = ComposeFrames(animation);
  }
  if (kits.empty() && given) {
    for (const Picture& frame : frames) kits.push_back(MapOntoPalette(frame, *given));
    note = "Mapped onto the given palette by nearest colour";
  } else if (kits.empty() && !OwnColoursOfSet(frames, options.dither, kits, note)) {
    Fail("Error while reducing the frames' colours.", "the quantiser failed; try --palette default");
  }
  double total = 0;
  for (size_t i = 0; i < count; ++i) total += MeanError(frames[i], kits[i]);
  const std::string frames_said = std::to_string(count) + (count == 1 ? " frame" : " frames");
  lines.push_back(ErrorNote(note + ", " + frames_said + " in one palette",
                            total / static_cast<double>(count)));
  for (const std::string& line : lines) pc::console::WriteLn(line);

  std::string delays;
  for (size_t i = 0; i < count; ++i) {
    outputs.StageImage(i, ImageBlock(kits[i]));
    delays += outputs.Name(i) + " " + std::to_string(animation.pieces[i].delay_ms) + "\r\n";
  }
  outputs.StageText(count, delays);
  outputs.StagePalette(count + 1, (given ? *given : kits.front().palette).data());
  outputs.CommitOrFail();
  pc::console::WriteLn(frames_said + ": " + outputs.Name(0) +
                       (count > 1 ? " to " + outputs.Name(count - 1) : std::string()) +
                       ", the delays in milliseconds in " + outputs.Name(count) + ".");
  pc::console::WriteLn("Conversion done.");
  return 0;
}
