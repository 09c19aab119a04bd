// A build without the music libraries (the web page's, until they are
// built for it): every music file is refused with that reason.
#include "music/track.h"

namespace vek2::music {

std::unique_ptr<Track> Open(const std::string& /*name*/, const std::vector<uint8_t>& /*bytes*/, std::string& problem) {
  problem = "this build has no music decoders (libxmp and libadplug)";
  return nullptr;
}

}  // namespace vek2::music
