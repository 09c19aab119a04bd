// What the sound and music loaders share: a file read whole, and the reason
// of the last failed load (VekSoundError).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vek2::sound {

constexpr uint64_t kLargestFile = 64u << 20;

// False, and the reason kept, when the file can't be read.
bool ReadWhole(const std::string& name, std::vector<uint8_t>& bytes);
void SetError(const std::string& problem);

}  // namespace vek2::sound
