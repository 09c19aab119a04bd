// The game's sounds: short tunes of notes on the PC speaker, each note so
// many frames long, played on as the frames go by; or, with the Sound
// Blaster, a sampled effect for each tune and music beside them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "kit/sound.h"

namespace gem_maze {

struct Note {
  uint16_t hz;  // 0: a rest
  int frames;
};

class Sounds {
 public:
  // The effects (GEM*.WAV) and the music (GEMTUNE.MOD, or the FM song
  // GEMTUNE.IMF) from folder, played from then on instead of the tunes.
  // False, and the speaker kept, when one of them can't be loaded or no
  // card plays them; why is in VekSoundError.
  bool UseCard(const std::string& folder, bool fm);
  void Play(const std::vector<Note>& tune);  // instead of what plays now
  void Frame();                              // one frame went by
  void Stop();
  void ToggleMusic();  // off and on again, from the start
  bool Playing() const { return next_ < tune_.size() || left_ > 0; }

 private:
  void Start(const Note& note);

  std::vector<Note> tune_;
  size_t next_ = 0;
  int left_ = 0;  // frames of the note that plays
  bool card_ = false;
  std::vector<std::pair<const std::vector<Note>*, VekSound>> effects_;
  int voice_ = -1;  // the effect that plays
  VekMusic music_;
  bool music_on_ = false;
};

// The events' tunes.
extern const std::vector<Note> kStartTune;
extern const std::vector<Note> kGemTune;
extern const std::vector<Note> kHurtTune;
extern const std::vector<Note> kDoorTune;
extern const std::vector<Note> kWinTune;
extern const std::vector<Note> kGameOverTune;

}  // namespace gem_maze
