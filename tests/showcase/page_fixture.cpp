/*
 * Powers up a headless machine from one configuration, and opens and closes the two pages that the
 * page tests draw on.
 */
#include "page_fixture.h"

#include "platform/clock.h"
#include "platform/machine.h"

namespace showcase_test {

void PowerOnHeadless(uint32_t seed, const std::string& script, uint32_t heap_size) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.seed = seed;
  config.script_text = script;
  config.heap_size = heap_size;
  pc::PowerOn(config);
  pc::Randomize();
}

void PageTest::SetUp() {
  PowerOnHeadless();
  // A failed open ends the set-up here, before a page is selected.
  ASSERT_TRUE(VekOpen(2));
  VekSelPage(1);
  VekClear(0);
}

void PageTest::TearDown() { VekClose(); }

}  // namespace showcase_test
