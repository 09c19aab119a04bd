/*
 * Plays the machine's stereo frames through SDL from a ring that two threads share. The program
 * stores numbered frames with Sound; SDL's audio thread calls Fill, which works out from the real
 * clock which frame numbers are due and copies them out. Both hold the mutex while they touch the
 * ring and end_. If no device opens, device_ stays 0 and Sound drops its frames.
 */
#include "platform/display/window_audio.h"

#include <algorithm>
#include <string>

#include "platform/complain.h"
#include "platform/display/alsa_quiet.h"

namespace pc::display {

WindowAudio::WindowAudio(std::chrono::steady_clock::time_point start)
    : start_(start), ring_(2 * kRingFrames, 0) {
  QuietAlsa();  // its lines would come before ours
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Complain("no audio device", std::string(SDL_GetError()) + "; the machine is silent");
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 2;
  wanted.samples = kBufferSamples;
  wanted.callback = &WindowAudio::Fill;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    Complain("no audio device", std::string(SDL_GetError()) + "; the machine is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  // SDL opens a device paused, so the callback first runs after this call.
  SDL_PauseAudioDevice(device_, 0);
}

WindowAudio::~WindowAudio() {
  if (device_ == 0) return;
  // Closing the device ends the callbacks, so Fill can't run on a ring that is being destroyed.
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t WindowAudio::NowFrame() const {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  auto micros = static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  return micros * kSampleRate / 1000000;
}

void WindowAudio::Sound(uint64_t first, const int16_t* frames, size_t count) {
  if (device_ == 0 || count == 0) return;
  std::lock_guard<std::mutex> lock(mutex_);
  // A gap (frames never made) is silence.
  for (uint64_t n = std::max(end_, first > kRingFrames ? first - kRingFrames : 0); n < first; ++n) {
    // At most one ring's length is cleared: with end_ 0 and first 20000 the loop starts at 3616.
    ring_[2 * (n % kRingFrames)] = ring_[2 * (n % kRingFrames) + 1] = 0;
  }
  for (size_t i = 0; i < count; ++i) {
    const size_t at = 2 * ((first + i) % kRingFrames);
    ring_[at] = frames[2 * i];
    ring_[at + 1] = frames[2 * i + 1];
  }
  end_ = std::max(end_, first + count);
}

void WindowAudio::Fill(void* self, Uint8* stream, int length) {
  static_cast<WindowAudio*>(self)->Fill(reinterpret_cast<int16_t*>(stream),
                                        static_cast<size_t>(length) / (2 * sizeof(int16_t)));
}

// This buffer plays the machine's frames from kDelayFrames ago on.
void WindowAudio::Fill(int16_t* samples, size_t frames) {
  const uint64_t now = NowFrame();
  const uint64_t from = now > kDelayFrames ? now - kDelayFrames : 0;
  std::lock_guard<std::mutex> lock(mutex_);
  for (size_t i = 0; i < frames; ++i) {
    const uint64_t n = from + i;
    // Made already and not yet overwritten: with end_ 20000, frames 3616 to 19999 are kept and
    // others play as silence.
    const bool kept = n < end_ && n + kRingFrames >= end_;
    samples[2 * i] = kept ? ring_[2 * (n % kRingFrames)] : 0;
    samples[2 * i + 1] = kept ? ring_[2 * (n % kRingFrames) + 1] : 0;
  }
}

}  // namespace pc::display
