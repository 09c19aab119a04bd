#include <algorithm>
#include <cctype>
#include <string_view>

#include "music/decoders.h"

namespace vek2::music {
namespace {

bool EndsInOneOf(const std::string& name, std::string_view extensions) {
  while (!extensions.empty()) {
    const size_t end = std::min(extensions.find(' '), extensions.size());
    const std::string_view extension = extensions.substr(0, end);
    extensions.remove_prefix(std::min(end + 1, extensions.size()));
    if (extension.empty() || extension.size() > name.size()) continue;
    if (std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); })) {
      return true;
    }
  }
  return false;
}

}  // namespace

// Decoders that go by the content, and those of the file's extension, first
// (libxmp checks a file's content, libadplug's players for the most part its
// extension); then the others, as libadplug's registry tries its players.
std::unique_ptr<Track> Open(const std::string& name, const std::vector<uint8_t>& bytes, std::string& problem) {
  if (bytes.empty()) {
    problem = "the file is empty";
    return nullptr;
  }
  for (const bool first : {true, false}) {
    for (const Decoder* const* decoder = kDecoders; *decoder; ++decoder) {
      const bool fits = !(*decoder)->extensions || EndsInOneOf(name, (*decoder)->extensions);
      if (fits != first) continue;
      if (auto track = (*decoder)->open(name, bytes)) return track;
    }
  }
  problem = kUnplayed;
  return nullptr;
}

}  // namespace vek2::music
