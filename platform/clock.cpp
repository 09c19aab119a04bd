// Time and chance. Delay and time of day follow the machine clock, which is
// virtual when headless. The random generator is a 64-bit mixer (SplitMix)
// whose draws are mapped without bias onto 0..n-1.
#include "platform/clock.h"

#include <chrono>
#include <ctime>

#include "platform/devices.h"

namespace pc {
namespace {

constexpr uint64_t kMillisPerDay = 24ull * 60 * 60 * 1000;

struct Clock {
  uint64_t day_ms_at_power_on = 0;
  std::optional<uint32_t> fixed_seed;
  uint64_t random_state = 0;
};

Clock clock_state;

uint64_t LocalMillisSinceMidnight() {
  auto now = std::chrono::system_clock::now();
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()) % 1000;
  return (static_cast<uint64_t>(local.tm_hour) * 3600 + local.tm_min * 60 + local.tm_sec) * 1000 +
         static_cast<uint64_t>(millis.count());
}

uint32_t NextRandom() {
  uint64_t z = (clock_state.random_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
}

}  // namespace

void Delay(uint32_t milliseconds) {
  devices::SleepUntil(devices::Now() + static_cast<uint64_t>(milliseconds) * 1000);
}

uint32_t TimeOfDayMs() {
  return static_cast<uint32_t>((clock_state.day_ms_at_power_on + devices::Now() / 1000) % kMillisPerDay);
}

uint64_t ElapsedMicros() { return devices::Now(); }

void Randomize() {
  RandSeed(clock_state.fixed_seed ? *clock_state.fixed_seed : TimeOfDayMs());
}

void RandSeed(uint32_t seed) { clock_state.random_state = seed; }

int32_t Random(int32_t n) {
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

namespace devices {

void ResetClock(const MachineConfig& config) {
  clock_state = Clock{};
  clock_state.day_ms_at_power_on = LocalMillisSinceMidnight();
  clock_state.fixed_seed = config.seed;
  RandSeed(config.seed ? *config.seed : 0);
}

}  // namespace devices
}  // namespace pc
