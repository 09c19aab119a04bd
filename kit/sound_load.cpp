// Loading sounds and music: the file's bytes through the PC's files (DOS
// names found ignoring case), handed to the readers.
#include "kit/sound_load.h"

#include "kit/file_name.h"
#include "kit/sound.h"
#include "kit/sound_file.h"
#include "platform/files.h"

namespace vek2::sound {
namespace {

// Nothing here clears this after a load that succeeds, so it tells something only right after one
// has returned false.
std::string last_error;

}  // namespace

void SetError(const std::string& problem) { last_error = problem; }
const std::string& Error() { return last_error; }

bool ReadWhole(const std::string& name, std::vector<uint8_t>& bytes) {
  pc::DosFile file;
  if (!file.Reset(name)) {
    SetError("File " + name + " not found.");
    return false;
  }
  const int32_t size = file.Size();
  // A size of exactly 64 MiB (67108864 bytes) still passes; a negative one is reported as a failed
  // read, not as too large.
  if (size < 0 || static_cast<uint64_t>(size) > kLargestFile) {
    SetError(size < 0 ? "Unable to read in " + name : name + " is larger than 64 MiB");
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  // The result is kept rather than returned at once, so that the file is closed after a short read
  // too.
  const bool read = file.BlockRead(bytes.data(), static_cast<uint32_t>(size)) == static_cast<uint32_t>(size);
  if (!file.Close() || !read) {
    SetError("Unable to read in " + name);
    return false;
  }
  return true;
}

}  // namespace vek2::sound

const std::string& VekSoundError() { return vek2::sound::Error(); }

bool VekLoadSound(VekSound& sound, const std::string& name) {
  const std::string file_name = vek2::WithDefaultExtension(name, ".WAV");
  std::vector<uint8_t> bytes;
  if (!vek2::sound::ReadWhole(file_name, bytes)) return false;
  vek2::DecodedSound decoded;
  std::string problem;
  if (!vek2::DecodeSound(bytes.data(), bytes.size(), decoded, problem)) {
    vek2::sound::SetError(file_name + ": " + problem);
    return false;
  }
  // Set only once decoding has succeeded: a failed load leaves the caller's sound as it was.
  sound.channels = decoded.channels;
  // A new vector each time, never the old one refilled: voices still playing the earlier samples
  // share ownership of them.
  sound.samples = std::make_shared<const std::vector<int16_t>>(std::move(decoded.samples));
  return true;
}
