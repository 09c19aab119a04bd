// --frames: every frame of an animation as a kit image of its own, in one
// palette, with the frames' delays in a text file beside them.
#include <cstdio>
#include <string>
#include <vector>

#include "imgconv/compose.h"
#include "imgconv/conversion.h"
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
  const std::vector<Picture> frames = ComposeFrames(animation);
  std::vector<KitPicture> kits;
  std::string note;
  if (given) {
    for (const Picture& frame : frames) kits.push_back(MapOntoPalette(frame, *given));
    note = "Mapped onto the given palette by nearest colour";
  } else if (!OwnColoursOfSet(frames, options.dither, kits, note)) {
    Fail("Error while reducing the frames' colours.", "the quantiser failed; try --palette default");
  }
  double total = 0;
  for (size_t i = 0; i < count; ++i) total += MeanError(frames[i], kits[i]);
  lines.push_back(ErrorNote(note + ", " + std::to_string(count) + " frames in one palette",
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
  pc::console::WriteLn(std::to_string(count) + " frames: " + outputs.Name(0) + " to " +
                       outputs.Name(count - 1) + ", their delays in milliseconds in " +
                       outputs.Name(count) + ".");
  pc::console::WriteLn("Conversion done.");
  return 0;
}
