// Time and chance. Delay and time of day follow the machine clock, which is
// virtual when headless. The random generator is a 64-bit mixer (SplitMix)
// whose draws are mapped without bias onto 0..n-1.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/machine.h"

namespace pc {

void Delay(uint32_t milliseconds) { TheMachine().clock.Delay(milliseconds); }
uint32_t TimeOfDayMs() { return TheMachine().clock.TimeOfDayMs(); }
void Randomize() { TheMachine().clock.Randomize(); }
void RandSeed(uint32_t seed) { TheMachine().clock.RandSeed(seed); }
int32_t Random(int32_t n) { return TheMachine().clock.Random(n); }

namespace devices {
namespace {

constexpr uint64_t kMillisPerDay = 24ull * 60 * 60 * 1000;

uint64_t LocalMillisSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  return static_cast<uint64_t>(local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
         static_cast<uint64_t>(millis.count());
}

}  // namespace

Clock::Clock(Machine& machine, std::optional<uint32_t> fixed_seed)
    : machine_(machine), day_ms_at_power_on_(LocalMillisSinceMidnight()), fixed_seed_(fixed_seed) {
  RandSeed(fixed_seed ? *fixed_seed : 0);
}

void Clock::Delay(uint32_t milliseconds) {
  machine_.SleepUntil(machine_.Now() + static_cast<uint64_t>(milliseconds) * 1000);
}

uint32_t Clock::TimeOfDayMs() const {
  return static_cast<uint32_t>((day_ms_at_power_on_ + machine_.Now() / 1000) % kMillisPerDay);
}

void Clock::Randomize() { RandSeed(fixed_seed_ ? *fixed_seed_ : TimeOfDayMs()); }

uint32_t Clock::NextRandom() {
  uint64_t z = (random_state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

int32_t Clock::Random(int32_t n) {
  if (n <= 0) return 0;
  // Multiply-and-shift, drawing again in the rare cases that would favour
  // the low values.
  uint32_t range = static_cast<uint32_t>(n);
  uint32_t threshold = (0u - range) % range;
  for (;;) {
    uint64_t product = static_cast<uint64_t>(NextRandom()) * range;
    if (static_cast<uint32_t>(product) >= threshold) return static_cast<int32_t>(product >> 32);
  }
}

}  // namespace devices
}  // namespace pc
