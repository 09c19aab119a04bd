// Reading the sound that VEK2_AUDIO wrote: the WAV file's format and
// samples, and the tones in it, each with when it started and stopped and
// its frequency counted from its zero crossings.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace vek2_test {

struct Wav {
  int rate = 0;
  int channels = 0;
  int bits = 0;
  std::vector<int16_t> samples;
};

// Empty samples and a rate of 0 when the file is no such WAV.
Wav ReadWav(const std::filesystem::path& file);

struct Tone {
  double start_ms = 0;
  double end_ms = 0;
  double hz = 0;
};

// Stretches of sound apart by more than gap_ms of silence. The times are
// those of the first and last sample above a tenth of the loudest one.
std::vector<Tone> Tones(const Wav& wav, double gap_ms = 5);

// The frequency between two times, from the zero crossings in between; 0
// when there are fewer than two.
double FrequencyBetween(const Wav& wav, double from_ms, double to_ms);

}  // namespace vek2_test
