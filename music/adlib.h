// An AdLib song through libadplug, on the FM chip at 388h.
#pragma once

#include "music/track.h"

namespace vek2::music {

// nullptr when no player of libadplug's takes the file.
std::unique_ptr<Track> OpenAdlibSong(const std::string& name, const std::vector<uint8_t>& bytes);

}  // namespace vek2::music
