#include "platform/wav_writer.h"

#include <algorithm>

namespace pc::devices {
namespace {

constexpr uint16_t kBitsPerSample = 16;
constexpr uint32_t kSampleRate = 44100;
constexpr uint32_t kBytesPerSample = kBitsPerSample / 8;
constexpr uint32_t kHeaderSize = 44;
constexpr uint64_t kLargestData = 0xFFFFFFFFu - kHeaderSize;  // what the header's sizes can say
constexpr size_t kFlushBytes = kSampleRate * 2 * kBytesPerSample;  // a second at a time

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

std::vector<uint8_t> Header(uint64_t frames, uint16_t channels) {
  const uint32_t frame_size = kBytesPerSample * channels;
  const auto data_size = static_cast<uint32_t>(std::min<uint64_t>(frames * frame_size, kLargestData));
  std::vector<uint8_t> out;
  PutTag(out, "RIFF");
  Put32(out, kHeaderSize - 8 + data_size);
  PutTag(out, "WAVE");
  PutTag(out, "fmt ");
  Put32(out, 16);  // the size of the format block
  Put16(out, 1);   // PCM
  Put16(out, channels);
  Put32(out, kSampleRate);
  Put32(out, kSampleRate * frame_size);
  Put16(out, static_cast<uint16_t>(frame_size));
  Put16(out, kBitsPerSample);
  PutTag(out, "data");
  Put32(out, data_size);
  return out;
}

}  // namespace

WavWriter::WavWriter(std::string path, bool stereo) : path_(std::move(path)), stereo_(stereo) {}

WavWriter::~WavWriter() = default;  // what was not finished is thrown away

bool WavWriter::Write(const std::vector<uint8_t>& bytes) {
  if (!opened_) {
    // Opened at the first write, once the machine that keeps the files'
    // books is running, never while it is being made.
    opened_ = true;
    const std::vector<uint8_t> header = Header(0, stereo_ ? 2 : 1);  // the sizes come at the end
    failed_ = !file_.Open(path_, Naming::exact) || file_.BlockWrite(header.data(), kHeaderSize) != kHeaderSize;
  }
  const auto size = static_cast<uint32_t>(bytes.size());
  if (!failed_ && size > 0 && file_.BlockWrite(bytes.data(), size) != size) failed_ = true;
  return !failed_;
}

void WavWriter::Flush() {
  if (pending_.empty()) return;
  Write(pending_);
  pending_.clear();
}

void WavWriter::Frames(const int16_t* frames, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const int32_t left = frames[2 * i];
    const int32_t right = frames[2 * i + 1];
    if (stereo_) {
      Put16(pending_, static_cast<uint16_t>(left));
      Put16(pending_, static_cast<uint16_t>(right));
    } else {
      Put16(pending_, static_cast<uint16_t>((left + right) / 2));
    }
  }
  frames_ += count;
  if (pending_.size() >= kFlushBytes) Flush();
}

bool WavWriter::Finish() {
  Flush();
  const std::vector<uint8_t> header = Header(frames_, stereo_ ? 2 : 1);
  const bool ok = Write({}) && file_.WriteAt(0, header.data(), kHeaderSize) && file_.Commit();
  if (!ok) file_.Discard();
  return ok;
}

}  // namespace pc::devices
