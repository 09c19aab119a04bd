// The real clock of the window backends: machine time in microseconds from
// a start, and a wait that sleeps at most 4 ms at a time, so that the
// machine looks at its input again soon while it waits.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <thread>

namespace pc::display {

inline constexpr int kRestMillis = 2;  // a rest when nothing happened

class RealClock {
 public:
  // The clock reads now_micros from now on.
  explicit RealClock(uint64_t now_micros = 0)
      : start_(std::chrono::steady_clock::now() - std::chrono::microseconds(now_micros)) {}

  uint64_t Now() const {
    auto elapsed = std::chrono::steady_clock::now() - start_;
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count());
  }

  void WaitUntil(uint64_t t) const {
    uint64_t now = Now();
    if (t <= now) return;
    std::this_thread::sleep_until(start_ + std::chrono::microseconds(std::min(t, now + kLongestSleepMicros)));
  }

  // A short sleep, for a loop in which nothing happened.
  static void Rest() { std::this_thread::sleep_for(std::chrono::milliseconds(kRestMillis)); }

  std::chrono::steady_clock::time_point Start() const { return start_; }

 private:
  static constexpr uint64_t kLongestSleepMicros = 4000;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace pc::display
