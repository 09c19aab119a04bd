/*
 * Reads WAV files with a plain 44-byte header and measures the sound by level and by changes of
 * sign. ReadWav leaves the rate at 0 for a file it turns down, and Tones and FrequencyBetween then
 * return no tones and 0. Times come from the sample index and the rate alone, so they fit
 * one-channel sound.
 */
#include "wav_file.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "temp_folder.h"

namespace vek2_test {
namespace {

// Starts at the highest byte and shifts down to the lowest: 44 AC gives 0xAC44, which is 44100.
// The caller makes sure that the bytes are there.
uint32_t Little(const std::vector<uint8_t>& bytes, size_t at, int size) {
  uint32_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

}  // namespace

Wav ReadWav(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes = ReadBytes(file);
  Wav wav;
  // The offsets are fixed, so a file with another chunk ahead of the data is turned down.
  if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0 ||
      std::memcmp(bytes.data() + 36, "data", 4) != 0) {
    return wav;
  }
  wav.channels = static_cast<int>(Little(bytes, 22, 2));
  wav.rate = static_cast<int>(Little(bytes, 24, 4));
  wav.bits = static_cast<int>(Little(bytes, 34, 2));
  // A file cut short gives the samples it still has, and an odd byte at the end is dropped.
  size_t size = std::min<size_t>(Little(bytes, 40, 4), bytes.size() - 44);
  for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(Little(bytes, 44 + i, 2)));
  return wav;
}

std::vector<Tone> Tones(const Wav& wav, double gap_ms) {
  std::vector<Tone> tones;
  if (wav.rate == 0) return tones;
  int loudest = 0;
  // Widened to int because the lowest sample, -32768, has no positive counterpart in 16 bits.
  for (int16_t s : wav.samples) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  const int threshold = loudest / 10;
  // A loudest sample below 10 divides down to 0 and counts as silence throughout.
  if (threshold == 0) return tones;
  const auto gap = static_cast<size_t>(gap_ms * wav.rate / 1000);
  const auto ms = [&](size_t i) { return static_cast<double>(i) * 1000 / wav.rate; };
  size_t i = 0;
  const size_t n = wav.samples.size();
  while (i < n) {
    while (i < n && std::abs(static_cast<int>(wav.samples[i])) <= threshold) ++i;
    if (i == n) break;
    size_t start = i, last = i;
    int crossings = 0;
    size_t first_crossing = 0, last_crossing = 0;
    // Runs on through quiet samples until more than gap of them follow the last loud one, so the
    // dips at each zero crossing don't split a tone.
    for (; i < n && i - last <= gap; ++i) {
      if (std::abs(static_cast<int>(wav.samples[i])) > threshold) last = i;
      if (i > start && (wav.samples[i - 1] < 0) != (wav.samples[i] < 0)) {
        if (crossings == 0) first_crossing = i;
        last_crossing = i;
        ++crossings;
      }
    }
    Tone tone{ms(start), ms(last), 0};
    // Crossings enclose one half wave fewer than their number: 5 crossings over 2 ms are 2 waves,
    // or 1000 Hz. Measuring from crossing to crossing leaves out the partial waves at the ends.
    if (crossings > 1) tone.hz = (crossings - 1) / 2.0 / ((ms(last_crossing) - ms(first_crossing)) / 1000);
    tones.push_back(tone);
  }
  return tones;
}

double FrequencyBetween(const Wav& wav, double from_ms, double to_ms) {
  if (wav.rate == 0) return 0;
  auto first = static_cast<size_t>(from_ms * wav.rate / 1000);
  auto last = std::min(wav.samples.size(), static_cast<size_t>(to_ms * wav.rate / 1000));
  int crossings = 0;
  size_t first_crossing = 0, last_crossing = 0;
  // Starts one sample in, as each sample is compared with the one before it.
  for (size_t i = first + 1; i < last; ++i) {
    if ((wav.samples[i - 1] < 0) == (wav.samples[i] < 0)) continue;
    if (crossings++ == 0) first_crossing = i;
    last_crossing = i;
  }
  if (crossings < 2) return 0;
  // The same sum in samples: 11 crossings over 500 samples at a rate of 44100 give 5 * 44100 / 500
  // = 441 Hz.
  return (crossings - 1) / 2.0 * wav.rate / static_cast<double>(last_crossing - first_crossing);
}

}  // namespace vek2_test
