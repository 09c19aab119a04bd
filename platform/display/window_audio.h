// The window's sound: the PC speaker through SDL audio. Tones are played
// with a fixed delay of one audio buffer after the port write that started
// them, so that each starts and stops where it should within the buffer;
// the delay and SDL's own buffer together stay well under 50 ms. Without
// an audio device the speaker is silent and says so once.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>

#include "platform/tone_synth.h"

namespace pc::display {

class WindowAudio {
 public:
  static constexpr int kBufferSamples = 256;  // 5.8 ms at 44.1 kHz

  // start: the machine clock's zero, in real time.
  explicit WindowAudio(std::chrono::steady_clock::time_point start);
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // From machine time micros on, play hz (0: nothing).
  void Tone(uint64_t micros, double hz);

 private:
  struct Change {
    uint64_t micros;
    double hz;
  };

  static void Fill(void* self, Uint8* stream, int length);
  void Fill(int16_t* samples, size_t count);
  uint64_t Now() const;

  std::chrono::steady_clock::time_point start_;
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;  // guards changes_ between the program and SDL's audio thread
  std::deque<Change> changes_;
  double hz_ = 0;  // the last tone asked for
  devices::ToneSynth synth_;  // SDL's audio thread only
};

}  // namespace pc::display
