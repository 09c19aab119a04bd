/*
 * Checks a run's file names and builds new ones from them, all as text: a check returns the line
 * to show, or an empty string when there is nothing to say. The same-file checks each fill a fresh
 * pc::OutputCheck with inputs and outputs and return its Problem(), so no state passes from one
 * call to the next. Length is checked separately.
 */
#include "imgconv/names.h"

#include "imgconv/pcx.h"
#include "kit/file_name.h"
#include "platform/files.h"

namespace {

struct Named {
  const char* role;
  std::string name;
};

}  // namespace

std::string LongNameProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file) {
  // The reader adds ".PCX" to a name without a dot; that name must fit too.
  const std::string read_name =
      vek2::HasExtension(input_name) ? input_name : input_name + ".PCX";
  // The extension is joined by hand above because PcxFileName cuts its result to 255 characters,
  // which could hide an overlong name. The order here decides which name is reported first.
  const Named names[] = {{"Source", read_name}, {"Destination", image_file},
                         {"Palette", palette_file}};
  for (const Named& named : names) {
    if (named.name.size() > pc::kMaxFileName) {
      return std::string(named.role) + " file name longer than " +
             std::to_string(pc::kMaxFileName) + " characters: " + named.name;
    }
  }
  return {};
}

namespace {

// The source is checked as typed and read with ".PCX" added: neither may be
// written over.
void AddSource(pc::OutputCheck& check, const std::string& input_name) {
  check.Input(PcxFileName(input_name), "source");
  // The two differ when the typed name has no dot: HERO is then guarded both as HERO.PCX and as
  // HERO.
  if (PcxFileName(input_name) != input_name) check.Input(input_name, "source");
}

void AddGivenPalette(pc::OutputCheck& check, const std::string& given_palette) {
  if (given_palette.empty() || given_palette == "default") return;
  // Registered with its extension, since CLUT and CLUT.PAL would be compared as different files.
  check.Input(vek2::WithDefaultExtension(given_palette, ".PAL"), "--palette");
}

}  // namespace

std::string SameFileProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file, const std::string& given_palette) {
  pc::OutputCheck check;
  AddSource(check, input_name);
  AddGivenPalette(check, given_palette);
  check.Output(image_file, pc::FileKind::kit_image, "destination");
  check.Output(palette_file, pc::FileKind::palette, "palette");
  return check.Problem();
}

std::string ToPngFilesProblem(const std::string& image_file, const std::string& palette_file,
                              const std::string& png_file) {
  pc::OutputCheck check;
  check.Input(image_file, "image");
  check.Input(palette_file, "palette");
  check.Output(png_file, pc::FileKind::png, "PNG");
  return check.Problem();
}

std::string TilesFilesProblem(const std::string& sheet_name, const std::string& map_file,
                              const std::string& palette_file, const std::string& given_palette) {
  pc::OutputCheck check;
  AddSource(check, sheet_name);
  AddGivenPalette(check, given_palette);
  check.Output(map_file, pc::FileKind::map, "map");
  if (!palette_file.empty()) check.Output(palette_file, pc::FileKind::palette, "palette");
  return check.Problem();
}

std::string IgnoredNamesLine(const std::vector<std::string>& names, size_t taken) {
  if (names.size() <= taken) return {};
  std::string line = "Names after the third are left out:";
  // With taken 3 and the names A B C D E, i runs over 3 and 4 and the line ends in "D E.".
  for (size_t i = taken; i < names.size(); ++i) line += " " + names[i];
  return line + ".";
}

namespace {

std::string Capitalised(std::string role) {
  if (!role.empty() && role[0] >= 'a' && role[0] <= 'z') role[0] = static_cast<char>(role[0] - 'a' + 'A');
  return role;
}

}  // namespace

std::string LongNameAmong(const std::vector<RunFile>& files) {
  for (const RunFile& file : files) {
    // A name of exactly kMaxFileName characters passes. Names are measured as given, with no
    // extension added here.
    if (file.name.size() > pc::kMaxFileName) {
      return Capitalised(file.role) + " file name longer than " + std::to_string(pc::kMaxFileName) +
             " characters: " + file.name;
    }
  }
  return {};
}

std::string BesideAs(const std::string& picture, const std::string& extension) {
  const size_t folder_end = picture.find_last_of("/\\");
  const size_t name_start = folder_end == std::string::npos ? 0 : folder_end + 1;
  const size_t dot = picture.rfind('.');
  // The last dot counts only after the first character of the name itself. In "art.v2/hero" the
  // dot is at 3 and the name starts at 7, so the result is "art.v2/hero.VKI"; ".hero" likewise
  // keeps its dot and becomes ".hero.VKI".
  const bool has_extension = dot != std::string::npos && dot > name_start;
  return (has_extension ? picture.substr(0, dot) : picture) + extension;
}
