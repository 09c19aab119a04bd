// The kit's mixer: voices of loaded sounds summed with the music into the
// card's blocks. Every voice starts at a frame fixed when it was asked for
// (the card's frame then, plus kVekLatencyFrames), which always lies in a
// block not yet mixed, so a sound's place in time doesn't depend on when
// the interrupts come. Sums are clipped to 16 bits.
#include <algorithm>
#include <array>

#include "kit/sound.h"
#include "kit/sound_card.h"

namespace vek2::sound {
namespace {

// Twice the voices: one that makes way fades out beside the one taking its
// place.
constexpr size_t kSlots = 2 * kVekVoices;
constexpr uint64_t kNever = UINT64_MAX;
constexpr int64_t kUnity = 1 << 16;
constexpr int32_t kPanRange = kVekRight;

struct Voice {
  int id = -1;  // -1: free
  std::shared_ptr<const std::vector<int16_t>> samples;
  uint8_t channels = 1;
  uint64_t frames = 0;
  uint64_t start = 0;      // the kit's frame of the first sample
  uint64_t stop = kNever;  // fades out from here
  uint8_t volume = kVekFullVolume;
  int8_t pan = kVekCentre;

  uint64_t End() const { return std::min(start + frames, stop == kNever ? kNever : stop + kVekRampFrames); }
};

std::array<Voice, kSlots> voices;
int next_id = 0;
uint8_t effects_volume = kVekFullVolume;

Voice* Find(int id) {
  if (id < 0) return nullptr;
  for (Voice& v : voices) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

bool Live(const Voice& v) { return v.id >= 0 && v.stop == kNever; }

// The ramp's factor, out of kVekRampFrames, at the sound's frame i.
int64_t Ramp(const Voice& v, uint64_t i) {
  const uint64_t frame = v.start + i;
  uint64_t ramp = std::min<uint64_t>({kVekRampFrames, i + 1, v.frames - i});
  if (v.stop != kNever) ramp = std::min<uint64_t>(ramp, v.stop + kVekRampFrames - frame);
  return static_cast<int64_t>(ramp);
}

void MixVoice(const Voice& v, int32_t* sums, uint64_t first, size_t count) {
  const uint64_t from = std::max(first, v.start);
  const uint64_t to = std::min(first + count, v.End());
  if (from >= to) return;
  // Volume and pan as gains out of kUnity: the side away from the pan
  // loses as much as the pan's share.
  const int64_t gain = static_cast<int64_t>(v.volume) * effects_volume * kUnity / (kVekFullVolume * kVekFullVolume);
  const int64_t left = v.pan > 0 ? gain * (kPanRange - v.pan) / kPanRange : gain;
  const int64_t right = v.pan < 0 ? gain * (kPanRange + v.pan) / kPanRange : gain;
  const int16_t* samples = v.samples->data();
  for (uint64_t frame = from; frame < to; ++frame) {
    const uint64_t i = frame - v.start;
    const int64_t ramp = Ramp(v, i);
    const int64_t l = samples[i * v.channels];
    const int64_t r = samples[i * v.channels + v.channels - 1];
    const size_t at = 2 * static_cast<size_t>(frame - first);
    sums[at] += static_cast<int32_t>(l * left / kUnity * ramp / kVekRampFrames);
    sums[at + 1] += static_cast<int32_t>(r * right / kUnity * ramp / kVekRampFrames);
  }
}

}  // namespace

void ResetVoices() {
  for (Voice& v : voices) v = Voice{};
  next_id = 0;
  effects_volume = kVekFullVolume;
}

void MixBlock(int16_t* out, uint64_t first, size_t count) {
  std::vector<int32_t> sums(2 * count, 0);
  for (Voice& v : voices) {
    if (v.id < 0) continue;
    MixVoice(v, sums.data(), first, count);
    if (v.End() <= first + count) v = Voice{};  // mixed to its end
  }
  MixMusic(sums.data(), count);
  for (size_t i = 0; i < 2 * count; ++i) out[i] = static_cast<int16_t>(std::clamp(sums[i], -32768, 32767));
}

}  // namespace vek2::sound

using vek2::sound::Voice;

uint32_t VekSound::Frames() const {
  return channels == 0 || !samples ? 0 : static_cast<uint32_t>(samples->size() / channels);
}

int VekPlaySound(const VekSound& sound, uint8_t volume, int8_t pan) {
  if (sound.Frames() == 0 || !vek2::sound::StartCard()) return -1;
  const uint64_t start = vek2::sound::CardFrame() + kVekLatencyFrames;
  auto& voices = vek2::sound::voices;
  // With every voice busy the one that began first fades out.
  int live = 0;
  Voice* oldest = nullptr;
  for (Voice& v : voices) {
    if (!vek2::sound::Live(v)) continue;
    ++live;
    if (!oldest || v.start < oldest->start) oldest = &v;
  }
  if (live >= kVekVoices && oldest) oldest->stop = start;
  // A free slot, or else the fading voice that ends first.
  Voice* slot = nullptr;
  for (Voice& v : voices) {
    if (v.id < 0) {
      slot = &v;
      break;
    }
    if (!vek2::sound::Live(v) && (!slot || v.End() < slot->End())) slot = &v;
  }
  if (!slot) return -1;
  const int id = vek2::sound::next_id;
  vek2::sound::next_id = id == INT32_MAX ? 0 : id + 1;
  // -128 would leave a trace of the sound, inverted, on the right.
  const int8_t balance = std::max(pan, kVekLeft);
  *slot = Voice{id, sound.samples, sound.channels, sound.Frames(), start, vek2::sound::kNever, volume, balance};
  return id;
}

void VekStopSound(int voice) {
  Voice* v = vek2::sound::Find(voice);
  if (!v || v->stop != vek2::sound::kNever) return;
  v->stop = std::max(vek2::sound::CardFrame() + kVekLatencyFrames, vek2::sound::MixedEnd());
}

bool VekSoundPlaying(int voice) {
  vek2::sound::CardFrame();  // the interrupts due so far have mixed their blocks
  return vek2::sound::Find(voice) != nullptr;
}

void VekSoundVolume(uint8_t volume) { vek2::sound::effects_volume = volume; }
