// The machine's sound: the PC speaker, the Sound Blaster's DSP and the FM
// chip (the last two at the volumes of the card's mixer) mixed into one
// stream of 16-bit stereo frames at 44.1 kHz, in machine time. Frame n
// plays at n / 44100 seconds after power-on.
//
// The stream is made as machine time passes (at every poll and before
// every write that changes the sound), and the interrupts the sound
// devices raise run at their own frame on the way: the Sound Blaster's at
// the end of each block, the system timer's at each tick. A handler that
// writes to a sound device changes the sound from its interrupt's frame on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/tone_synth.h"

namespace pc {

class Machine;

namespace devices {

class SoundMix {
 public:
  static constexpr int kRate = ToneSynth::kSampleRate;
  static constexpr size_t kChunkFrames = 1024;  // made at a time at most

  explicit SoundMix(Machine& machine);

  // Makes the stream up to machine time micros. Inside an interrupt the
  // stream is made by, nothing: it stands at the interrupt's frame.
  void MakeUntil(uint64_t micros);
  // The speaker plays hz (0: silence) from the stream's end on.
  void Tone(double hz);
  uint64_t Frames() const { return made_; }

 private:
  uint64_t NextTick() const;
  size_t MakeChunk(size_t most);

  Machine& machine_;
  bool making_ = false;
  uint64_t made_ = 0;
  ToneSynth speaker_;
  // The system timer's ticks counted from the frame its divisor was set.
  uint32_t timer_changes_ = 0;
  uint64_t timer_origin_ = 0;
  uint64_t ticks_ = 0;
  std::vector<int16_t> speaker_frames_;
  std::vector<int16_t> stereo_;
};

}  // namespace devices
}  // namespace pc
