// A tracker module through libxmp.
#pragma once

#include "music/track.h"

namespace vek2::music {

// nullptr when libxmp doesn't read the bytes.
std::unique_ptr<Track> OpenModule(const std::vector<uint8_t>& bytes);

}  // namespace vek2::music
