#include "platform/wav_writer.h"

#include <algorithm>

namespace pc::devices {
namespace {

constexpr uint32_t kMicrosInSecond = 1000000;
constexpr uint16_t kBitsPerSample = 16;
constexpr uint16_t kChannels = 1;
constexpr uint32_t kBytesPerSample = kBitsPerSample / 8 * kChannels;
constexpr uint32_t kHeaderSize = 44;
constexpr uint64_t kLargestData = 0xFFFFFFFFu - kHeaderSize;  // what the header's sizes can say
constexpr size_t kFlushSamples = ToneSynth::kSampleRate;     // a second at a time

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

}  // namespace

WavWriter::WavWriter(std::string path) : path_(std::move(path)) {}

WavWriter::~WavWriter() = default;  // what was not finished is thrown away

bool WavWriter::Write(const std::vector<uint8_t>& bytes) {
  if (!opened_) {
    // Opened at the first write, once the machine that keeps the files'
    // books is running, never while it is being made.
    opened_ = true;
    const std::vector<uint8_t> header = Header(0);  // the sizes come at the end
    failed_ = !file_.Open(path_) || file_.BlockWrite(header.data(), kHeaderSize) != kHeaderSize;
  }
  const auto size = static_cast<uint32_t>(bytes.size());
  if (!failed_ && size > 0 && file_.BlockWrite(bytes.data(), size) != size) failed_ = true;
  return !failed_;
}

void WavWriter::Flush() {
  if (pending_.empty()) return;
  std::vector<uint8_t> bytes;
  bytes.reserve(pending_.size() * kBytesPerSample);
  for (int16_t sample : pending_) Put16(bytes, static_cast<uint16_t>(sample));
  Write(bytes);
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
  RenderUntil(micros);
  Flush();
  const std::vector<uint8_t> header = Header(samples_);
  const bool ok = Write({}) && file_.WriteAt(0, header.data(), kHeaderSize) && file_.Commit();
  if (!ok) file_.Discard();
  return ok;
}

}  // namespace pc::devices
