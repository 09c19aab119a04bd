// Time and chance: delay, time of day, elapsed time and the random generator.
#pragma once

#include <cstdint>

namespace pc {

void Delay(uint32_t milliseconds);   // sleeps, or moves the virtual clock
uint32_t TimeOfDayMs();              // milliseconds since midnight
uint64_t ElapsedMicros();            // machine time since power-on

void Randomize();                    // seed from the clock, or from VEK2_SEED
void RandSeed(uint32_t seed);
int32_t Random(int32_t n);           // uniform on 0..n-1 (0 when n <= 0)

}  // namespace pc
