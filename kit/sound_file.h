// The sound files the kit plays, read from their bytes: WAV (RIFF PCM, 8-bit
// unsigned or 16-bit signed, one or two channels, any rate) and Creative
// Voice files (blocks of 8-bit sound, silence, extended and new-format
// blocks), resampled to 44.1 kHz.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vek2 {

constexpr uint32_t kSoundRate = 44100;
constexpr uint32_t kLowestSoundRate = 1000;
constexpr uint32_t kHighestSoundRate = 192000;
// At most 10 minutes of sound, kept in the program's memory.
constexpr uint64_t kLongestSoundFrames = 600ull * kSoundRate;

struct DecodedSound {
  uint8_t channels = 0;
  std::vector<int16_t> samples;  // at 44.1 kHz, interleaved
};

// False and a one-line reason when the bytes hold no sound the kit plays.
bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& sound, std::string& problem);

// Frames at rate to frames at 44.1 kHz, each on the straight line between
// the two samples around its time.
std::vector<int16_t> Resample(const std::vector<int16_t>& samples, uint8_t channels, uint32_t rate);

}  // namespace vek2
