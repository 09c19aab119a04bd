// The window's sound: the machine's sound (platform/sound_mix.h) through
// SDL audio. The machine makes its frames as its time passes, at every
// poll; SDL's audio thread plays each frame a fixed delay after its
// machine time, so that every sound keeps its place to the sample however
// the polls fall. The delay covers the longest sleep between two polls
// (4 ms) and a frame of drawing; with SDL's own buffer it stays under
// 30 ms. A frame made later than its turn is dropped. Without an audio
// device the window is silent and says so once.
#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

namespace pc::display {

class WindowAudio {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr int kBufferSamples = 256;     // SDL's buffer: 5.8 ms
  static constexpr uint64_t kDelayFrames = 1024;  // 23 ms behind the machine
  static constexpr uint64_t kRingFrames = 16384;  // kept for the audio thread

  // start: the machine clock's zero, in real time.
  explicit WindowAudio(std::chrono::steady_clock::time_point start);
  ~WindowAudio();
  WindowAudio(const WindowAudio&) = delete;
  WindowAudio& operator=(const WindowAudio&) = delete;

  // Stereo frames from frame first on (frame n plays at machine time
  // n / 44100 s).
  void Sound(uint64_t first, const int16_t* frames, size_t count);

 private:
  static void Fill(void* self, Uint8* stream, int length);
  void Fill(int16_t* samples, size_t frames);
  uint64_t NowFrame() const;

  std::chrono::steady_clock::time_point start_;
  SDL_AudioDeviceID device_ = 0;
  std::mutex mutex_;  // guards the ring between the program and SDL's audio thread
  std::vector<int16_t> ring_;  // frame n at n % kRingFrames
  uint64_t end_ = 0;           // frames before it are in the ring (the last kRingFrames)
};

}  // namespace pc::display
