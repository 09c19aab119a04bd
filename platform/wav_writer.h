// VEK2_AUDIO: everything the PC speaker played, in machine time, as a WAV
// file of 16-bit mono samples at 44.1 kHz, so that a headless run can be
// listened to and a test can find when each tone started and stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/tone_synth.h"

namespace pc::devices {

class WavWriter {
 public:
  explicit WavWriter(std::string path) : path_(std::move(path)) {}

  // The speaker plays hz (0: nothing) from machine time micros on.
  void Tone(uint64_t micros, double hz);
  // Writes the sound up to machine time micros, whole, over the file (a
  // temporary file beside it renamed over it). False when it can't.
  bool Finish(uint64_t micros);
  const std::string& Path() const { return path_; }

 private:
  void RenderUntil(uint64_t micros);

  std::string path_;
  ToneSynth synth_;
  std::vector<int16_t> samples_;
  double hz_ = 0;
};

}  // namespace pc::devices
