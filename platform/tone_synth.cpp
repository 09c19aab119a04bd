#include "platform/tone_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pc::devices {
namespace {

constexpr double kHighestHarmonic = 20000.0;
constexpr double kRampStep = 1.0 / (ToneSynth::kRampSeconds * ToneSynth::kSampleRate);
constexpr double kFullScale = 32767.0;

}  // namespace

void ToneSynth::SetTone(double hz) {
  if (hz <= 0) {
    target_gain_ = 0;  // the old pitch fades out
    return;
  }
  if (Silent()) phase_ = 0;  // every tone from silence starts alike
  hz_ = hz;
  target_gain_ = 1;
}

// 4/pi times the sum of sin(k x) / k over the odd k, each harmonic softened
// by its Lanczos factor so that the cut at 20 kHz rings as little as it can.
// sin(k x) comes from the recurrence sin((k+2)x) = 2 cos(2x) sin(kx) - sin((k-2)x).
double ToneSynth::Square() const {
  const double x = 2 * std::numbers::pi * phase_;
  const int top = static_cast<int>(kHighestHarmonic / hz_);  // the highest harmonic kept
  if (top < 1) return 0;
  const double twice_cos = 2 * std::cos(2 * x);
  const double width = top + 2;
  double before = -std::sin(x);  // sin(-x)
  double now = std::sin(x);
  double sum = 0;
  for (int k = 1; k <= top; k += 2) {
    double t = std::numbers::pi * k / width;
    sum += now / k * (std::sin(t) / t);
    double next = twice_cos * now - before;
    before = now;
    now = next;
  }
  return 4 / std::numbers::pi * sum;
}

void ToneSynth::Render(int16_t* samples, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (gain_ < target_gain_) gain_ = std::min(target_gain_, gain_ + kRampStep);
    if (gain_ > target_gain_) gain_ = std::max(target_gain_, gain_ - kRampStep);
    if (gain_ == 0) {
      samples[i] = 0;
      continue;
    }
    double value = gain_ * kLoudness * Square();
    samples[i] = static_cast<int16_t>(std::lround(std::clamp(value, -1.0, 1.0) * kFullScale));
    phase_ += hz_ / kSampleRate;
    phase_ -= std::floor(phase_);
  }
}

}  // namespace pc::devices
