#include "music/adlib.h"
#include "music/tracker.h"

namespace vek2::music {

// Modules first: libxmp checks a file's content, libadplug's players for
// the most part its extension.
std::unique_ptr<Track> Open(const std::string& name, const std::vector<uint8_t>& bytes, std::string& problem) {
  if (bytes.empty()) {
    problem = "the file is empty";
    return nullptr;
  }
  if (auto module = OpenModule(bytes)) return module;
  if (auto song = OpenAdlibSong(name, bytes)) return song;
  problem = "it is no tracker module (MOD, S3M, XM, IT, ...) and no AdLib song (IMF, RAD, DRO, CMF, ...) played here";
  return nullptr;
}

}  // namespace vek2::music
