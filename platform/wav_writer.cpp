#include "platform/wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstdio>


namespace pc::devices {
namespace {

constexpr uint32_t kMicrosInSecond = 1000000;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kChannels = 1;
constexpr uint32_t kBytesPerSample = kBitsPerSample / 8 * kChannels;
constexpr uint32_t kHeaderSize = 44;
constexpr mode_t kFileMode = 0644;

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

std::vector<uint8_t> WavFile(const std::vector<int16_t>& samples) {
  const auto data_size = static_cast<uint32_t>(samples.size() * kBytesPerSample);
  std::vector<uint8_t> out;
  out.reserve(kHeaderSize + data_size);
  PutTag(out, "RIFF");
  Put32(out, kHeaderSize - 8 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // the size of the format block
  Put16(out, 1);   // PCM
  Put16(out, kChannels);
  Put32(out, ToneSynth::kSampleRate);
  Put32(out, ToneSynth::kSampleRate * kBytesPerSample);
  Put16(out, static_cast<uint16_t>(kBytesPerSample));
  Put16(out, kBitsPerSample);
  PutTag(out, "data");
  Put32(out, data_size);
  for (int16_t sample : samples) Put16(out, static_cast<uint16_t>(sample));
  return out;
}

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

void WavWriter::RenderUntil(uint64_t micros) {
  const uint64_t end = micros * ToneSynth::kSampleRate / kMicrosInSecond;
  if (end <= samples_.size()) return;
  const size_t from = samples_.size();
  samples_.resize(end);
  synth_.Render(samples_.data() + from, end - from);
}

void WavWriter::Tone(uint64_t micros, double hz) {
  if (hz == hz_) return;
  RenderUntil(micros);
  synth_.SetTone(hz);
  hz_ = hz;
}

bool WavWriter::Finish(uint64_t micros) {
  RenderUntil(micros);
  std::string temporary = path_ + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = WriteAll(fd, WavFile(samples_)) && ::fchmod(fd, kFileMode) == 0;
  ok = ::close(fd) == 0 && ok;
  if (ok) ok = std::rename(temporary.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

}  // namespace pc::devices
