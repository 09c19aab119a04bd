// VEK2_AUDIO: everything the PC speaker played, in machine time, as a WAV
// file of 16-bit mono samples at 44.1 kHz, so that a headless run can be
// listened to and a test can find when each tone started and stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/replace.h"
#include "platform/tone_synth.h"

namespace pc::devices {

class WavWriter {
 public:
  // The sound goes to a file replacing path as it is made (beside it, or
  // beside the file a link at path leads to), so a long run keeps little of
  // it in memory.
  explicit WavWriter(std::string path);
  ~WavWriter();  // a sound never finished leaves no file behind
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // The speaker plays hz (0: nothing) from machine time micros on.
  void Tone(uint64_t micros, double hz);
  // The sound up to machine time micros, put in path's place. False when
  // it can't be written.
  bool Finish(uint64_t micros);

 private:
  void RenderUntil(uint64_t micros);
  void Flush();
  bool Write(const std::vector<uint8_t>& bytes);  // false once anything failed

  std::string path_;
  FileReplacement file_;
  bool opened_ = false;
  bool failed_ = false;
  ToneSynth synth_;
  std::vector<int16_t> pending_;  // rendered, not yet written
  uint64_t samples_ = 0;          // rendered in all
  double hz_ = 0;
};

}  // namespace pc::devices
