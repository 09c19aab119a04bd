// VEK2_AUDIO: the machine's sound (speaker, sound card and FM chip), in
// machine time, as a WAV file of 16-bit samples at 44.1 kHz: mono, the mean
// of the two channels, or with VEK2_AUDIO_STEREO both. A headless run can
// be listened to, and a test can find when each sound started and stopped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/files/replace.h"

namespace pc::devices {

class WavWriter {
 public:
  // The sound goes to a file replacing path as it is made (beside it, or
  // beside the file a link at path leads to), so a long run keeps little of
  // it in memory.
  WavWriter(std::string path, bool stereo);
  ~WavWriter();  // a sound never finished leaves no file behind
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;

  // The next count stereo frames of the machine's sound.
  void Frames(const int16_t* frames, size_t count);
  // The sound so far, put in path's place. False when it can't be written.
  bool Finish();

 private:
  void Flush();
  bool Write(const std::vector<uint8_t>& bytes);  // false once anything failed

  std::string path_;
  FileReplacement file_;
  bool opened_ = false;
  bool failed_ = false;
  bool stereo_ = false;
  std::vector<uint8_t> pending_;  // made, not yet written
  uint64_t frames_ = 0;           // in all
};

}  // namespace pc::devices
