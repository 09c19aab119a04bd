// AdLib songs through libadplug's registry of every player, which tries the
// players of the file's extension first, then all of them.
#include <adplug/adplug.h>

#include "music/adlib.h"
#include "music/decoders.h"

namespace vek2::music {
namespace {

CPlayer* AnyPlayer(const std::string& name, Copl* opl, const CFileProvider& files) {
  return CAdPlug::factory(name, opl, CAdPlug::players, files);
}

std::unique_ptr<Track> OpenSong(const std::string& name, const std::vector<uint8_t>& bytes) {
  return OpenAdlibSong(name, bytes, AnyPlayer);
}

}  // namespace

extern const Decoder kAdlibSongs = {nullptr, OpenSong};

}  // namespace vek2::music
