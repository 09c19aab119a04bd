/*
 * Forwards vector reads and writes to the interrupt table of whichever machine is current.
 */
#include "platform/interrupts.h"

#include "platform/machine.h"

namespace pc {

InterruptHandler GetIntVec(uint8_t vector) { return TheMachine().interrupts.Get(vector); }
void SetIntVec(uint8_t vector, InterruptHandler handler) { TheMachine().interrupts.Set(vector, handler); }

}  // namespace pc
