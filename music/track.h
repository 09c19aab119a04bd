// The music decoders behind the kit's VekLoadMusic: tracker modules through
// libxmp, rendered as samples for the kit's mixer, and AdLib songs through
// libadplug's players, whose register writes go to the FM chip's ports as
// a DOS game's AdLib driver wrote them. The kit sees only this interface;
// the libraries' headers stay in this folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vek2::music {

class Track {
 public:
  virtual ~Track() = default;

  // An AdLib song (played by Tick on the FM chip), else a module (Render).
  virtual bool Fm() const = 0;

  // A module: the next count 16-bit stereo frames at 44.1 kHz. At its end
  // it starts again when loop is set; otherwise the rest is silence and the
  // answer false.
  virtual bool Render(int16_t* frames, size_t count, bool loop) = 0;

  // An AdLib song: the ticks a second its player wants now, and one tick
  // (false at the song's end, after which Rewind starts it again).
  virtual double TickRate() const = 0;
  virtual bool Tick() = 0;
  virtual void Rewind() = 0;
  // The FM chip's loudness for this song, 0..255: its operators' levels are
  // lowered by as much. Silence lets every note go.
  virtual void SetVolume(uint8_t volume) = 0;
  virtual void Silence() = 0;
};

// The track of a file's bytes (name for its extension, which the AdLib
// players go by); nullptr and a one-line reason when neither library plays
// it.
std::unique_ptr<Track> Open(const std::string& name, const std::vector<uint8_t>& bytes, std::string& problem);

}  // namespace vek2::music
