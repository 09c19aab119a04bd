#include "platform/display/window_audio.h"

#include <algorithm>
#include <string>

#include "platform/complain.h"
#include "platform/display/alsa_quiet.h"

namespace pc::display {
namespace {

constexpr uint64_t kMicrosInSecond = 1000000;
constexpr uint64_t kSampleRate = devices::ToneSynth::kSampleRate;
// A buffer is filled this long after the changes it plays were asked for.
constexpr uint64_t kDelayMicros = WindowAudio::kBufferSamples * kMicrosInSecond / kSampleRate;

}  // namespace

WindowAudio::WindowAudio(std::chrono::steady_clock::time_point start) : start_(start) {
  QuietAlsa();  // its lines would come before ours
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Complain("no audio device", std::string(SDL_GetError()) + "; the PC speaker is silent");
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = devices::ToneSynth::kSampleRate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = kBufferSamples;
  wanted.callback = &WindowAudio::Fill;
  wanted.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, nullptr, 0);
  if (device_ == 0) {
    Complain("no audio device", std::string(SDL_GetError()) + "; the PC speaker is silent");
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  SDL_PauseAudioDevice(device_, 0);
}

WindowAudio::~WindowAudio() {
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

uint64_t WindowAudio::Now() const {
  auto elapsed = std::chrono::steady_clock::now() - start_;
  return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
}

void WindowAudio::Tone(uint64_t micros, double hz) {
  if (device_ == 0 || hz == hz_) return;
  hz_ = hz;
  std::lock_guard<std::mutex> lock(mutex_);
  changes_.push_back({micros, hz});
}

void WindowAudio::Fill(void* self, Uint8* stream, int length) {
  static_cast<WindowAudio*>(self)->Fill(reinterpret_cast<int16_t*>(stream),
                                        static_cast<size_t>(length) / sizeof(int16_t));
}

// This buffer plays the machine's time from kDelayMicros ago on: each change
// asked for in that stretch starts at its own sample.
void WindowAudio::Fill(int16_t* samples, size_t count) {
  const uint64_t now = Now();
  const uint64_t from = now > kDelayMicros ? now - kDelayMicros : 0;
  size_t done = 0;
  std::lock_guard<std::mutex> lock(mutex_);
  while (!changes_.empty()) {
    const Change change = changes_.front();
    uint64_t offset = change.micros > from ? (change.micros - from) * kSampleRate / kMicrosInSecond : 0;
    if (offset >= count) break;
    size_t at = std::max(done, static_cast<size_t>(offset));
    synth_.Render(samples + done, at - done);
    done = at;
    synth_.SetTone(change.hz);
    changes_.pop_front();
  }
  synth_.Render(samples + done, count - done);
}

}  // namespace pc::display
