// A minimal game on VEK2: open the kit, draw on a virtual page, write a
// text, show the page, wait for a key (or ten seconds), close.
#include "kit/text.h"
#include "kit/vek2.h"
#include "platform/console.h"
#include "platform/machine.h"
#include "platform/vga.h"

namespace {

constexpr int kSecondsShown = 10;

int MinimalGame(int /*argc*/, char** /*argv*/) {
  if (!VekOpen(1)) {
    VekErrorTitle("Not enough memory");
    pc::console::WriteLn("Please free up some memory before running this program.");
    return 1;
  }
  VekSelPage(1);
  VekClear(1);                              // blue
  VekFilledBox(40, 50, 279, 149, 15, 4);    // white frame, red inside
  VekLine(0, 0, 319, 199, 14);              // yellow diagonal
  VekWriteShadowedCentered(96, 15, 8, "Hello from VEK2!");
  VekWaitRetrace();
  VekShowPage();

  for (int frame = 0; frame < kSecondsShown * pc::kRefreshRate; ++frame) {
    if (pc::console::KeyPressed() || pc::CloseRequested()) break;
    VekWaitRetrace();
  }
  VekClose();
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::Run(argc, argv, MinimalGame); }
