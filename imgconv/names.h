// The converter's checks of its three names before any file is touched.
#pragma once

#include <string>
#include <vector>

// What is wrong with the names, as the line to write after "!! ", or empty:
// a name longer than a text holds (it would have to be cut, and another file
// would be written), or two names that are one file, once the extension and
// case rules are applied and links followed (one would be lost).
std::string LongNameProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file);
// given_palette: the name --palette reads ("" or "default": none).
std::string SameFileProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file, const std::string& given_palette = "");

// The same checks for the other modes, with the kind of file each output may
// replace (pc::OutputCheck).
std::string ToPngFilesProblem(const std::string& image_file, const std::string& palette_file,
                              const std::string& png_file);
// palette_file: "" when none is written. The map is read and written: it is
// the one output that may be an input.
std::string TilesFilesProblem(const std::string& sheet_name, const std::string& map_file,
                              const std::string& palette_file, const std::string& given_palette = "");

// The line said when more names are given than a mode takes, or empty.
std::string IgnoredNamesLine(const std::vector<std::string>& names, size_t taken);


// A file of the run and what it is to the run ("source", "destination").
struct RunFile {
  std::string role;
  std::string name;
};

// The first name longer than a text holds, as the line to write after
// "!! ", or empty.
std::string LongNameAmong(const std::vector<RunFile>& files);

// The name of the file beside the picture that takes its place in the kit:
// the picture's name without its extension, then extension ("HERO.PNG" ->
// "HERO.VKI", "art/hero" -> "art/hero.VKI").
std::string BesideAs(const std::string& picture, const std::string& extension);
