/*
 * Plays one tune or effect at a time, on the speaker until UseCard succeeds and on the card after
 * that. On the speaker, Play starts the first note and Frame, called once a frame, counts it down
 * and moves on, so a tune advances only while those calls keep coming.
 */
#include "sounds.h"

#include "kit/sound.h"

namespace gem_maze {

const std::vector<Note> kStartTune = {{440, 5}, {0, 2}, {880, 7}};
const std::vector<Note> kGemTune = {{988, 3}, {1319, 6}};
const std::vector<Note> kHurtTune = {{196, 8}, {147, 16}};
const std::vector<Note> kDoorTune = {{523, 5}, {659, 5}, {784, 10}};
const std::vector<Note> kWinTune = {{523, 8}, {659, 8}, {784, 8}, {1047, 24}};
const std::vector<Note> kGameOverTune = {{392, 12}, {330, 12}, {262, 30}};

bool Sounds::UseCard(const std::string& folder, bool fm) {
  const std::pair<const std::vector<Note>*, const char*> files[] = {
      {&kStartTune, "GEMSTART"}, {&kGemTune, "GEMPICK"}, {&kHurtTune, "GEMHURT"},
      {&kDoorTune, "GEMDOOR"},   {&kWinTune, "GEMWIN"},  {&kGameOverTune, "GEMOVER"},
  };
  // Everything is gathered in locals and stored only when all of it has loaded and the music
  // plays, so a failure leaves the speaker in use.
  std::vector<std::pair<const std::vector<Note>*, VekSound>> effects;
  for (const auto& [tune, name] : files) {
    VekSound sound;
    if (!VekLoadSound(sound, folder + "/" + name)) return false;  // ".WAV" added
    effects.emplace_back(tune, sound);
  }
  VekMusic music;
  if (!VekLoadMusic(music, folder + (fm ? "/GEMTUNE.IMF" : "/GEMTUNE.MOD"))) return false;
  if (!VekPlayMusic(music, true)) return false;
  effects_ = std::move(effects);
  music_ = music;
  music_on_ = true;
  card_ = true;
  return true;
}

void Sounds::ToggleMusic() {
  if (!card_) return;
  music_on_ = !music_on_;
  if (music_on_) {
    VekPlayMusic(music_, true);
  } else {
    VekStopMusic();
  }
}

void Sounds::Play(const std::vector<Note>& tune) {
  if (card_) {
    for (const auto& [which, sound] : effects_) {
      // Tunes are matched by address, so a copy of one would find no effect.
      if (which != &tune) continue;
      VekStopSound(voice_);  // one effect at a time, as the tunes
      voice_ = VekPlaySound(sound);
    }
    return;
  }
  tune_ = tune;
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
  // Zero means nothing is playing. A note of 5 frames ends on the fifth call, which also starts
  // the next.
  if (left_ == 0 || --left_ > 0) return;
  if (next_ < tune_.size()) {
    Start(tune_[next_++]);
  } else {
    Stop();
  }
}

void Sounds::Stop() {
  if (card_) {
    VekStopSound(voice_);
    VekStopMusic();
    return;
  }
  tune_.clear();
  next_ = 0;
  left_ = 0;
  VekToneOff();
}

}  // namespace gem_maze
