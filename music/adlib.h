// An AdLib song through a player of libadplug's, on the FM chip at 388h.
#pragma once

#include "music/track.h"

class Copl;
class CPlayer;
class CFileProvider;

namespace vek2::music {

// The player that make gives for the song's file (nullptr when it takes
// none): one player of libadplug's, or its registry of them all.
using MakePlayer = CPlayer* (*)(const std::string& name, Copl* opl, const CFileProvider& files);

// nullptr when make finds no player for the file.
std::unique_ptr<Track> OpenAdlibSong(const std::string& name, const std::vector<uint8_t>& bytes, MakePlayer make);

}  // namespace vek2::music
