#include "sounds.h"

#include "kit/sound.h"

namespace gem_maze {

const std::vector<Note> kStartTune = {{440, 5}, {0, 2}, {880, 7}};
const std::vector<Note> kGemTune = {{988, 3}, {1319, 6}};
const std::vector<Note> kHurtTune = {{196, 8}, {147, 16}};
const std::vector<Note> kDoorTune = {{523, 5}, {659, 5}, {784, 10}};
const std::vector<Note> kWinTune = {{523, 8}, {659, 8}, {784, 8}, {1047, 24}};
const std::vector<Note> kGameOverTune = {{392, 12}, {330, 12}, {262, 30}};

void Sounds::Play(std::vector<Note> tune) {
  tune_ = std::move(tune);
  next_ = 0;
  if (tune_.empty()) return Stop();
  Start(tune_[next_++]);
}

void Sounds::Start(const Note& note) {
  left_ = note.frames;
  if (note.hz == 0) {
    VekToneOff();
  } else {
    VekToneOn(note.hz);
  }
}

void Sounds::Frame() {
  if (left_ == 0 || --left_ > 0) return;
  if (next_ < tune_.size()) {
    Start(tune_[next_++]);
  } else {
    Stop();
  }
}

void Sounds::Stop() {
  tune_.clear();
  next_ = 0;
  left_ = 0;
  VekToneOff();
}

}  // namespace gem_maze
