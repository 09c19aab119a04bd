/*
 * Powers the machine on, then drops the kit's page pointers unfreed and sets up its text.
 */
#include "kit_reset.h"

#include "kit/text.h"
#include "kit/vek2.h"

namespace vek2_test {

void PowerOnWithKitClosed(const pc::MachineConfig& config) {
  pc::PowerOn(config);
  PageCount = 0;
  for (uint8_t*& page : Pages) page = nullptr;
  CurrentPage = 0;
  CurrentPageBase = nullptr;
  VekTextInit();
}

}  // namespace vek2_test
