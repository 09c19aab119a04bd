// Time and chance: delay, time of day and the random generator. Machine time
// itself is the machine's (Machine::Now).
#pragma once

#include <cstdint>
#include <optional>

namespace pc {

void Delay(uint32_t milliseconds);   // sleeps, or moves the virtual clock
uint32_t TimeOfDayMs();              // milliseconds since midnight

void Randomize();                    // seed from the clock, or from VEK2_SEED
void RandSeed(uint32_t seed);
int32_t Random(int32_t n);           // uniform on 0..n-1 (0 when n <= 0)

class Machine;

namespace devices {

// The clock as the machine holds it: the time of day at power-on, the seed
// VEK2_SEED fixes and the random generator's state. Time itself is the
// machine's.
class Clock {
 public:
  Clock(Machine& machine, std::optional<uint32_t> fixed_seed);

  void Delay(uint32_t milliseconds);
  uint32_t TimeOfDayMs() const;
  void Randomize();
  void RandSeed(uint32_t seed) { random_state_ = seed; }
  int32_t Random(int32_t n);

 private:
  uint32_t NextRandom();

  Machine& machine_;
  uint64_t day_ms_at_power_on_ = 0;
  std::optional<uint32_t> fixed_seed_;
  uint64_t random_state_ = 0;
};

}  // namespace devices
}  // namespace pc
