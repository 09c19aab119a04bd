// The game's sounds on the PC speaker: short tunes of notes, each note so
// many frames long, played on as the frames go by.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace gem_maze {

struct Note {
  uint16_t hz;  // 0: a rest
  int frames;
};

class Sounds {
 public:
  void Play(std::vector<Note> tune);  // instead of what plays now
  void Frame();                       // one frame went by
  void Stop();
  bool Playing() const { return next_ < tune_.size() || left_ > 0; }

 private:
  void Start(const Note& note);

  std::vector<Note> tune_;
  size_t next_ = 0;
  int left_ = 0;  // frames of the note that plays
};

// The events' tunes.
extern const std::vector<Note> kStartTune;
extern const std::vector<Note> kGemTune;
extern const std::vector<Note> kHurtTune;
extern const std::vector<Note> kDoorTune;
extern const std::vector<Note> kWinTune;
extern const std::vector<Note> kGameOverTune;

}  // namespace gem_maze
