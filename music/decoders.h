// The music formats a program reads: a list of decoders that VekLoadMusic
// tries in turn. The kit's list (decoders_all.cpp) reads every format of
// libxmp and libadplug; a program may define a list of its own (a game's web
// page does, through vek2_music_formats in cmake/vek2Music.cmake), and then
// the kit's list, and with it the libraries' tables of every loader and
// player, stays out of its link.
#pragma once

#include "music/track.h"

namespace vek2::music {

struct Decoder {
  // The extensions of its files (".imf .wlf"), tried first for a file of one
  // of them; nullptr for a decoder that goes by the content alone.
  const char* extensions;
  // The track, or nullptr when it doesn't read the bytes.
  std::unique_ptr<Track> (*open)(const std::string& name, const std::vector<uint8_t>& bytes);
};

// The program's decoders, ending in nullptr, and the reason given for a file
// none of them reads. Both come from one definition in the program.
extern const Decoder* const kDecoders[];
extern const char kUnplayed[];

// Tracker modules through libxmp, of the formats its loader table holds.
extern const Decoder kModules;
// AdLib songs through every player of libadplug (its own registry).
extern const Decoder kAdlibSongs;
// One player of libadplug each, kAdlib and the player's class
// (kAdlibCimfPlayer, ...): music/CMakeLists.txt makes them from the table of
// players in cmake/vek2Music.cmake.

}  // namespace vek2::music
