// The speaker's sound as samples: a square wave built from its odd
// harmonics below 20 kHz only (band-limited, so no aliasing whistles at
// any pitch), whose loudness ramps over a few milliseconds when a tone
// starts or stops (no clicks) and whose phase runs on when the pitch
// changes. The same samples go to the window's sound and to VEK2_AUDIO.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pc::devices {

class ToneSynth {
 public:
  static constexpr int kSampleRate = 44100;
  static constexpr double kRampSeconds = 0.004;
  static constexpr double kLoudness = 0.25;  // of full scale, for the fundamental's square

  // From the next sample on: a tone of hz, or silence for 0.
  void SetTone(double hz);
  void Render(int16_t* samples, size_t count);
  bool Silent() const { return gain_ == 0 && target_gain_ == 0; }

 private:
  double Square() const;

  double hz_ = 0;
  double phase_ = 0;  // in periods, 0..1
  double gain_ = 0;
  double target_gain_ = 0;
};

}  // namespace pc::devices
