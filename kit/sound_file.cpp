#include "kit/sound_file.h"

#include <cstring>

namespace vek2 {
namespace {

constexpr uint16_t kPcm = 1;
constexpr uint16_t kExtensible = 0xFFFE;
constexpr char kVocMagic[] = "Creative Voice File\x1A";
constexpr size_t kVocMagicSize = sizeof kVocMagic - 1;
constexpr uint32_t kTimeConstantClock = 1000000;
constexpr uint32_t kExtendedClock = 256000000;

uint32_t Little(const uint8_t* p, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) value = value << 8 | p[i];
  return value;
}

int16_t FromUnsigned8(uint8_t b) { return static_cast<int16_t>((b - 128) * 256); }

// Samples of 8 (unsigned) or 16 (signed) bits, the whole frames of them.
bool AppendPcm(const uint8_t* p, size_t size, int bits, uint8_t channels, std::vector<int16_t>& out) {
  const size_t frame = static_cast<size_t>(bits / 8) * channels;
  const size_t frames = size / frame;
  if (out.size() / channels + frames > kLongestSoundFrames) return false;
  for (size_t i = 0; i < frames * channels; ++i) {
    out.push_back(bits == 8 ? FromUnsigned8(p[i]) : static_cast<int16_t>(Little(p + 2 * i, 2)));
  }
  return true;
}

bool Fail(std::string& problem, const std::string& why) {
  problem = why;
  return false;
}

bool DecodeWav(const uint8_t* data, size_t size, DecodedSound& sound, std::string& problem) {
  size_t at = 12;
  bool have_format = false;
  uint16_t channels = 0;
  uint32_t rate = 0;
  uint16_t bits = 0;
  while (at + 8 <= size) {
    const uint8_t* chunk = data + at;
    const uint32_t length = Little(chunk + 4, 4);
    const size_t body = at + 8;
    const size_t available = size - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (length < 16 || available < 16) return Fail(problem, "the WAV file's format block is cut short");
      uint16_t format = static_cast<uint16_t>(Little(data + body, 2));
      channels = static_cast<uint16_t>(Little(data + body + 2, 2));
      rate = Little(data + body + 4, 4);
      bits = static_cast<uint16_t>(Little(data + body + 14, 2));
      if (format == kExtensible && length >= 40 && available >= 40) {
        format = static_cast<uint16_t>(Little(data + body + 24, 2));  // the sub-format's first bytes
      }
      if (format != kPcm) return Fail(problem, "the WAV file is compressed; only PCM samples are played");
      if (bits != 8 && bits != 16) {
        return Fail(problem, "the WAV file has " + std::to_string(bits) + "-bit samples; 8 and 16 bits are played");
      }
      if (channels != 1 && channels != 2) {
        return Fail(problem, "the WAV file has " + std::to_string(channels) + " channels; mono and stereo are played");
      }
      if (rate < kLowestSoundRate || rate > kHighestSoundRate) {
        return Fail(problem, "the WAV file's rate of " + std::to_string(rate) + " Hz is outside 1000..192000 Hz");
      }
      have_format = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (!have_format) return Fail(problem, "the WAV file's samples come before their format");
      std::vector<int16_t> samples;
      // A data block longer than the file (a recording never finished) gives
      // what is there.
      if (!AppendPcm(data + body, std::min<size_t>(length, available), bits, static_cast<uint8_t>(channels), samples)) {
        return Fail(problem, "the WAV file is longer than 10 minutes");
      }
      sound.channels = static_cast<uint8_t>(channels);
      sound.samples = Resample(samples, sound.channels, rate);
      return true;
    }
    if (length > available) break;
    at = body + length + (length & 1);  // chunks are padded to even sizes
  }
  return Fail(problem, have_format ? "the WAV file has no samples" : "the WAV file has no format block");
}

constexpr uint8_t kVocSound = 1;
constexpr uint8_t kVocMore = 2;
constexpr uint8_t kVocNewSound = 9;
constexpr uint32_t kVocNewHead = 12;  // rate, bits, channels, codec, 4 reserved
// SoX counts a new-format block's length without 8 of its 12 header bytes,
// so that its last 8 bytes of samples lie between the length's end and the
// terminator.
constexpr size_t kSoxShortfall = 8;

// The bytes a sound block needs before its samples; other blocks are
// whole or cut short.
size_t VocSoundHead(uint8_t type) { return type == kVocSound ? 2 : type == kVocNewSound ? kVocNewHead : 0; }

// The length of the block at body, as far as the file holds it. A sound
// block longer than the file (a recording never finished) gives what is
// there once its own header is whole. SoX's new-format block ends exactly
// 8 bytes before the terminator that ends the file, 8 bytes that are no
// block of their own.
size_t VocBlockLength(uint8_t type, uint32_t length, const uint8_t* data, size_t size, size_t body) {
  const size_t available = size - body;
  if (type == kVocNewSound && length + kSoxShortfall + 1 == available && data[size - 1] == 0) {
    const uint8_t* rest = data + body + length;
    const bool a_block = rest[0] >= kVocSound && rest[0] <= kVocNewSound && Little(rest + 1, 3) == kSoxShortfall - 4;
    if (!a_block) return length + kSoxShortfall;
  }
  if (length <= available) return length;
  const bool sound = type == kVocSound || type == kVocMore || type == kVocNewSound;
  return sound && available >= VocSoundHead(type) ? available : length;
}

// A VOC file's blocks: 1 sound (its rate from a time constant, 8-bit
// unsigned), 2 more of the last sound block's kind, 3 silence, 8 the rate and channels for the next
// 1, 9 sound with its rate, bits and channels; 0 ends the file.
bool DecodeVoc(const uint8_t* data, size_t size, DecodedSound& sound, std::string& problem) {
  size_t at = Little(data + kVocMagicSize, 2);
  std::vector<int16_t> samples;
  uint32_t rate = 0;
  uint8_t channels = 0;
  uint32_t extended_rate = 0;
  uint8_t extended_channels = 0;
  int bits = 8;  // of the last sound block, which a continuation goes on in
  auto begin = [&](uint32_t block_rate, uint8_t block_channels) {
    if (channels == 0) {
      rate = block_rate;
      channels = block_channels;
      return true;
    }
    return rate == block_rate && channels == block_channels;
  };
  while (at < size && data[at] != 0) {
    const uint8_t type = data[at];
    if (at + 4 > size) return Fail(problem, "the VOC file is cut short");
    const size_t body = at + 4;
    const size_t length = VocBlockLength(type, Little(data + at + 1, 3), data, size, body);
    if (length > size - body) return Fail(problem, "the VOC file is cut short");
    const uint8_t* p = data + body;
    bool fits = true;
    switch (type) {
      case kVocSound: {
        if (length < 2) return Fail(problem, "the VOC file has an empty sound block");
        if (p[1] != 0) return Fail(problem, "the VOC file is compressed; only 8-bit PCM blocks are played");
        uint32_t block_rate = extended_rate ? extended_rate : kTimeConstantClock / (256u - p[0]);
        uint8_t block_channels = extended_channels ? extended_channels : 1;
        extended_rate = 0;
        extended_channels = 0;
        if (!begin(block_rate, block_channels)) return Fail(problem, "the VOC file changes its rate or channels");
        bits = 8;
        fits = AppendPcm(p + 2, length - 2, bits, channels, samples);
        break;
      }
      case kVocMore:
        if (channels == 0) return Fail(problem, "the VOC file continues a sound it never began");
        fits = AppendPcm(p, length, bits, channels, samples);
        break;
      case 3: {
        if (length < 3) return Fail(problem, "the VOC file's silence block is cut short");
        const uint32_t block_rate = kTimeConstantClock / (256u - p[2]);
        begin(block_rate, 1);
        // As long a silence at the sound's own rate.
        const auto frames = static_cast<size_t>((Little(p, 2) + 1ull) * rate / block_rate);
        if (samples.size() / channels + frames > kLongestSoundFrames) fits = false;
        if (fits) samples.insert(samples.end(), frames * channels, 0);
        break;
      }
      case 8: {
        if (length < 4) return Fail(problem, "the VOC file's extended block is cut short");
        extended_channels = p[3] == 0 ? 1 : 2;
        const uint32_t constant = Little(p, 2);
        extended_rate = kExtendedClock / (65536u - constant) / extended_channels;
        if (p[2] != 0) return Fail(problem, "the VOC file is compressed; only 8-bit PCM blocks are played");
        break;
      }
      case kVocNewSound: {
        if (length < kVocNewHead) return Fail(problem, "the VOC file's sound block is cut short");
        const uint32_t block_rate = Little(p, 4);
        const uint8_t block_bits = p[4];
        const uint8_t block_channels = p[5];
        const uint32_t codec = Little(p + 6, 2);
        if (!((block_bits == 8 && codec == 0) || (block_bits == 16 && codec == 4))) {
          return Fail(problem, "the VOC file is compressed; only 8-bit and 16-bit PCM blocks are played");
        }
        if (block_channels != 1 && block_channels != 2) {
          return Fail(problem, "the VOC file has " + std::to_string(block_channels) + " channels; mono and stereo are played");
        }
        if (block_rate < kLowestSoundRate || block_rate > kHighestSoundRate) {
          return Fail(problem, "the VOC file's rate of " + std::to_string(block_rate) + " Hz is outside 1000..192000 Hz");
        }
        if (!begin(block_rate, block_channels)) return Fail(problem, "the VOC file changes its rate or channels");
        bits = block_bits;
        fits = AppendPcm(p + kVocNewHead, length - kVocNewHead, bits, channels, samples);
        break;
      }
      default:  // markers, texts and repeats: the sound plays once, as it is
        break;
    }
    if (!fits) return Fail(problem, "the VOC file is longer than 10 minutes");
    at = body + length;
  }
  if (channels == 0 || samples.empty()) return Fail(problem, "the VOC file has no sound");
  if (rate < kLowestSoundRate || rate > kHighestSoundRate) {
    return Fail(problem, "the VOC file's rate of " + std::to_string(rate) + " Hz is outside 1000..192000 Hz");
  }
  sound.channels = channels;
  sound.samples = Resample(samples, channels, rate);
  return true;
}

}  // namespace

std::vector<int16_t> Resample(const std::vector<int16_t>& samples, uint8_t channels, uint32_t rate) {
  if (rate == kSoundRate || samples.empty()) return samples;
  const size_t frames = samples.size() / channels;
  const auto out_frames = static_cast<size_t>((static_cast<uint64_t>(frames) * kSoundRate + rate - 1) / rate);
  std::vector<int16_t> out(out_frames * channels);
  for (size_t i = 0; i < out_frames; ++i) {
    const uint64_t position = static_cast<uint64_t>(i) * rate;
    const auto k = static_cast<size_t>(position / kSoundRate);
    const auto rest = static_cast<int64_t>(position % kSoundRate);
    for (size_t c = 0; c < channels; ++c) {
      const int64_t a = samples[k * channels + c];
      const int64_t b = k + 1 < frames ? samples[(k + 1) * channels + c] : a;
      out[i * channels + c] = static_cast<int16_t>(a + (b - a) * rest / static_cast<int64_t>(kSoundRate));
    }
  }
  return out;
}

bool DecodeSound(const uint8_t* data, size_t size, DecodedSound& sound, std::string& problem) {
  if (size >= 12 && std::memcmp(data, "RIFF", 4) == 0 && std::memcmp(data + 8, "WAVE", 4) == 0) {
    return DecodeWav(data, size, sound, problem);
  }
  if (size >= kVocMagicSize + 6 && std::memcmp(data, kVocMagic, kVocMagicSize) == 0) {
    return DecodeVoc(data, size, sound, problem);
  }
  return Fail(problem, "it is neither a WAV nor a VOC file");
}

}  // namespace vek2
