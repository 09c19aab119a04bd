// The sound reader on any bytes: a sound of one or two channels whose
// samples fill whole frames, or a reason; never a read outside the bytes
// (AddressSanitizer) and never a sound beyond its 10 minutes.
#include "kit/sound_file.h"

#include "fuzz/fuzz_machine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vek2::DecodedSound sound;
  std::string problem;
  if (!vek2::DecodeSound(data, size, sound, problem)) {
    if (problem.empty()) fuzz::Finding("a refused sound gave no reason");
    return 0;
  }
  if (sound.channels != 1 && sound.channels != 2) fuzz::Finding("a sound of neither one nor two channels");
  if (sound.samples.size() % sound.channels != 0) fuzz::Finding("a sound whose samples don't fill whole frames");
  // Resampled from 1000 Hz at the slowest: 44.1 frames for each read.
  if (sound.samples.size() / sound.channels > vek2::kLongestSoundFrames + 64) fuzz::Finding("a sound beyond its limit");
  return 0;
}
