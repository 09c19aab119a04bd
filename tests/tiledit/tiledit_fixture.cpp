/*
 * Powers on a headless machine first, resets the mouse and button units on it and opens the kit
 * last; a test that starts the units without the fixture class has to call VekClose itself.
 */
#include "tiledit_fixture.h"

#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/machine.h"
#include "tiledit/buttons.h"
#include "tiledit/mouse.h"

namespace tiledit_test {

void StartEditorUnits(const std::string& script, uint32_t heapSize) {
  pc::MachineConfig config;
  config.video = pc::Video::headless;
  config.script_text = script;
  config.heap_size = heapSize;
  pc::PowerOn(config);  // the kit closed, the built-in font
  MouseReset();
  ButtonsInit();
  ASSERT_TRUE(VekOpen(2));
}

void EditorUnitTest::TearDown() { VekClose(); }

std::vector<uint8_t> PageCopy(int page) {
  const uint8_t* base = Pages[page];
  return {base, base + kPageSize};
}

}  // namespace tiledit_test
