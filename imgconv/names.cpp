#include "imgconv/names.h"

#include "imgconv/pcx.h"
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
      input_name.find('.') == std::string::npos ? input_name + ".PCX" : input_name;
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

std::string SameFileProblem(const std::string& input_name, const std::string& image_file,
                            const std::string& palette_file) {
  // The source is checked as typed and read with ".PCX" added: neither may
  // be written over.
  const Named pairs[][2] = {
      {{"source", PcxFileName(input_name)}, {"destination", image_file}},
      {{"source", input_name}, {"destination", image_file}},
      {{"source", PcxFileName(input_name)}, {"palette", palette_file}},
      {{"source", input_name}, {"palette", palette_file}},
      {{"destination", image_file}, {"palette", palette_file}},
  };
  for (const auto& pair : pairs) {
    if (pc::SameFile(pair[0].name, pair[1].name)) {
      std::string first = pair[0].role;
      first[0] = static_cast<char>(first[0] - 'a' + 'A');
      return first + " file " + pair[0].name + " and " + pair[1].role + " file " + pair[1].name +
             " are the same file.";
    }
  }
  return {};
}
