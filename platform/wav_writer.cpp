#include "platform/wav_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace pc::devices {
namespace {

constexpr uint32_t kMicrosInSecond = 1000000;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kChannels = 1;
constexpr uint32_t kBytesPerSample = kBitsPerSample / 8 * kChannels;
constexpr uint32_t kHeaderSize = 44;
constexpr uint64_t kLargestData = 0xFFFFFFFFu - kHeaderSize;  // what the header's sizes can say
constexpr size_t kFlushSamples = ToneSynth::kSampleRate;     // a second at a time
constexpr mode_t kFileMode = 0644;

void Put16(std::vector<uint8_t>& out, uint16_t value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

// Byte by byte: GCC 12 takes the range insert into an empty vector for an
// overflow at -O2.
void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

std::vector<uint8_t> Header(uint64_t samples) {
  const auto data_size = static_cast<uint32_t>(std::min<uint64_t>(samples * kBytesPerSample, kLargestData));
  std::vector<uint8_t> out;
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
  return out;
}

bool WriteAll(int fd, const uint8_t* bytes, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t written = ::write(fd, bytes + done, size - done);
    if (written <= 0) return false;
    done += static_cast<size_t>(written);
  }
  return true;
}

}  // namespace

WavWriter::WavWriter(std::string path) : path_(std::move(path)), temporary_(path_ + ".XXXXXX") {
  fd_ = ::mkstemp(temporary_.data());
  if (fd_ < 0) {
    failed_ = true;
    return;
  }
  std::vector<uint8_t> header = Header(0);  // the sizes come at the end
  if (!WriteAll(fd_, header.data(), header.size())) failed_ = true;
}

WavWriter::~WavWriter() {
  if (fd_ < 0) return;
  ::close(fd_);
  ::unlink(temporary_.c_str());
}

void WavWriter::Flush() {
  if (pending_.empty()) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(pending_.size() * kBytesPerSample);
  for (int16_t sample : pending_) Put16(bytes, static_cast<uint16_t>(sample));
  if (!failed_ && !WriteAll(fd_, bytes.data(), bytes.size())) failed_ = true;
  pending_.clear();
}

void WavWriter::RenderUntil(uint64_t micros) {
  const uint64_t end = micros * ToneSynth::kSampleRate / kMicrosInSecond;
  while (samples_ < end) {
    const size_t count = static_cast<size_t>(std::min<uint64_t>(end - samples_, kFlushSamples));
    const size_t from = pending_.size();
    pending_.resize(from + count);
    synth_.Render(pending_.data() + from, count);
    samples_ += count;
    if (pending_.size() >= kFlushSamples) Flush();
  }
}

void WavWriter::Tone(uint64_t micros, double hz) {
  if (hz == hz_) return;
  RenderUntil(micros);
  synth_.SetTone(hz);
  hz_ = hz;
}

bool WavWriter::Finish(uint64_t micros) {
  if (fd_ < 0) return false;
  RenderUntil(micros);
  Flush();
  std::vector<uint8_t> header = Header(samples_);
  bool ok = !failed_ && ::pwrite(fd_, header.data(), header.size(), 0) == static_cast<ssize_t>(header.size()) &&
            ::fchmod(fd_, kFileMode) == 0;
  ok = ::close(fd_) == 0 && ok;
  fd_ = -1;
  if (ok) ok = std::rename(temporary_.c_str(), path_.c_str()) == 0;
  if (!ok) ::unlink(temporary_.c_str());
  return ok;
}

}  // namespace pc::devices
