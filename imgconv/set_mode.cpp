// --set: several pictures in one palette, as the sprites of one game are.
#include <string>
#include <vector>

#include "imgconv/conversion.h"
#include "imgconv/modes.h"
#include "imgconv/names.h"
#include "imgconv/output_set.h"
#include "imgconv/pcx.h"
#include "kit/file_name.h"
#include "platform/console.h"
#include "platform/files.h"

// Converts in strict order: check names, read, map, report, stage, commit. No output is staged
// until every picture has been read and mapped, so a failure on the last input leaves no earlier
// result in place. Output i belongs to input i and the palette follows at index inputs.size(), so
// the order of the Add calls must match the Stage calls below.
int ConvertSet(const Options& options) {
  const std::vector<std::string>& inputs = options.names;
  OutputSet outputs;
  std::vector<RunFile> sources;
  for (const std::string& input : inputs) {
    sources.push_back({"source", input});
    // The reader may open a name with an extension added, so both spellings count as sources in
    // the check against the outputs.
    sources.push_back({"source", PcxFileName(input)});
    outputs.Add("destination", BesideAs(input, ".VKI"), pc::FileKind::kit_image);
  }
  outputs.Add("palette", options.set_palette, pc::FileKind::palette);
  // The word "default" names no file, so it isn't listed as a source.
  if (options.palette && *options.palette != "default") {
    sources.push_back({"--palette", vek2::WithDefaultExtension(*options.palette, ".PAL")});
  }
  outputs.CheckOrFail(sources);
  for (const std::string& input : inputs) {
    pc::DosFile file;  // checked as typed, as the one picture of old is
    if (!file.Reset(input)) Fail("Error opening source file " + input);
    file.Close();
  }

  const std::optional<KitPalette> given = GivenPalette(options);
  std::vector<std::string> lines;
  std::vector<Picture> pictures;
  for (const std::string& input : inputs) {
    pictures.push_back(ReadGivenPicture(input, options, PictureLimits{}, lines));
  }

  std::vector<KitPicture> kits;
  std::string note;
  // A given palette lets each picture be mapped alone; without one, the colours must be chosen
  // from all the pictures at once, which is why they are all held in memory.
  if (given) {
    for (const Picture& picture : pictures) kits.push_back(MapOntoPalette(picture, *given));
    note = "Mapped onto the given palette by nearest colour";
  } else if (!OwnColoursOfSet(pictures, options.dither, kits, note)) {
    Fail("Error while reducing the pictures' colours.",
         "the quantiser failed; try --palette default");
  }
  for (const std::string& line : lines) pc::console::WriteLn(line);
  double total = 0;
  int64_t pixels = 0;
  for (size_t i = 0; i < pictures.size(); ++i) {
    const int64_t count = int64_t{pictures[i].width} * pictures[i].height;
    const double error = MeanError(pictures[i], kits[i]);
    // Weighting by pixels keeps a small picture from counting as much as a large one: an error of
    // 2 over 100 pixels and 4 over 300 give 1400 / 400 = 3.5, not 3.
    total += error * static_cast<double>(count);
    pixels += count;
    pc::console::WriteLn(ErrorNote(inputs[i] + " -> " + outputs.Name(i), error));
  }
  pc::console::WriteLn(ErrorNote(note + ", " + std::to_string(inputs.size()) +
                                     " pictures in one palette",
                                 pixels > 0 ? total / static_cast<double>(pixels) : 0.0));

  for (size_t i = 0; i < kits.size(); ++i) outputs.StageImage(i, ImageBlock(kits[i]));
  // Without a given palette, the first picture's stands for the whole set.
  outputs.StagePalette(inputs.size(), (given ? *given : kits.front().palette).data());
  outputs.CommitOrFail();
  pc::console::WriteLn("Conversion done.");
  return 0;
}
