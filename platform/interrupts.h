// The interrupt vector table: which handler runs when an interrupt is
// raised. Of the PC's hardware interrupts this machine raises the keyboard's
// (platform/keyboard.h).
#pragma once

#include <array>
#include <cstdint>

namespace pc {

// An interrupt handler. It runs on the program's own thread, inside the
// machine's polls (retrace waits, key tests, mouse reads, delays), the way
// an interrupt comes between two instructions.
using InterruptHandler = void (*)();

// The DOS runtime's GetIntVec and SetIntVec. Null as a handler: the
// interrupt is ignored. Every power-on puts the machine's own handlers back.
InterruptHandler GetIntVec(uint8_t vector);
void SetIntVec(uint8_t vector, InterruptHandler handler);

namespace devices {

class InterruptTable {
 public:
  InterruptHandler Get(uint8_t vector) const { return vectors_[vector]; }
  void Set(uint8_t vector, InterruptHandler handler) { vectors_[vector] = handler; }
  void Raise(uint8_t vector) const {
    if (vectors_[vector]) vectors_[vector]();
  }

 private:
  static constexpr int kVectorCount = 256;
  std::array<InterruptHandler, kVectorCount> vectors_{};
};

}  // namespace devices
}  // namespace pc
