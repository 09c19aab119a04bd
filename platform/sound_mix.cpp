#include "platform/sound_mix.h"

#include <algorithm>

#include "platform/machine.h"

namespace pc::devices {
namespace {

int16_t Clip(int32_t value) { return static_cast<int16_t>(std::clamp<int32_t>(value, -32768, 32767)); }

}  // namespace

SoundMix::SoundMix(Machine& machine)
    : machine_(machine), speaker_frames_(kChunkFrames), stereo_(2 * kChunkFrames) {}

void SoundMix::Tone(double hz) { speaker_.SetTone(hz); }

// Tick n of the system timer comes at the first frame at or after
// n x divisor / 1193182 seconds from its origin.
uint64_t SoundMix::NextTick() const {
  const uint64_t counts = (ticks_ + 1) * machine_.system_timer.Divisor();
  return timer_origin_ + (counts * kRate + kTimerHz - 1) / kTimerHz;
}

void SoundMix::MakeUntil(uint64_t micros) {
  if (making_) return;
  making_ = true;
  const uint64_t end = micros * kRate / kMicrosPerSecond;
  while (made_ < end) {
    if (machine_.system_timer.Changes() != timer_changes_) {
      timer_changes_ = machine_.system_timer.Changes();
      timer_origin_ = made_;
      ticks_ = 0;
    }
    const uint64_t tick = NextTick();
    if (tick <= made_) {
      ++ticks_;
      machine_.interrupts.Raise(kTimerInterrupt);
      continue;
    }
    const size_t most = static_cast<size_t>(std::min<uint64_t>({end - made_, tick - made_, kChunkFrames}));
    const uint64_t first = made_;
    const size_t count = MakeChunk(most);
    made_ += count;
    machine_.SoundMade(first, stereo_.data(), count);
    if (machine_.sound_blaster.TakeInterrupt()) machine_.interrupts.Raise(kSoundBlasterInterrupt);
  }
  making_ = false;
}

// Up to most frames, ending early after the frame in which a block of the
// card's ended (its interrupt comes before the next frame).
size_t SoundMix::MakeChunk(size_t most) {
  size_t count = 0;
  while (count < most) {
    int32_t left = 0;
    int32_t right = 0;
    machine_.sound_blaster.Frame(left, right);
    stereo_[2 * count] = Clip(left);
    stereo_[2 * count + 1] = Clip(right);
    ++count;
    if (machine_.sound_blaster.InterruptDue()) break;
  }
  speaker_.Render(speaker_frames_.data(), count);
  // The card's mixer sets the DSP's and the FM chip's volumes; the PC
  // speaker has its own loudspeaker.
  const SoundBlasterMixer& mixer = machine_.sound_blaster.Mixer();
  for (size_t i = 0; i < count; ++i) {
    int32_t fm_left = 0;
    int32_t fm_right = 0;
    machine_.opl.Frame(fm_left, fm_right);
    const int32_t beep = speaker_frames_[i];
    stereo_[2 * i] = Clip(mixer.Out(0, stereo_[2 * i], fm_left) + beep);
    stereo_[2 * i + 1] = Clip(mixer.Out(1, stereo_[2 * i + 1], fm_right) + beep);
  }
  return count;
}

}  // namespace pc::devices
