// A game that reads only keys, a frame at a time, until VekCloseRequested;
// with --ignore-end it never stops by itself. It says how many frames ran.
#include <string>

#include "kit/keyboard.h"
#include "kit/vek2.h"
#include "platform/console.h"
#include "platform/machine.h"

namespace {

int Game(int argc, char** argv) {
  const bool ignoreEnd = argc == 2 && std::string(argv[1]) == "--ignore-end";
  if (!VekOpen(1)) return 1;
  VekInstallKeyboard();
  int frames = 0;
  while (ignoreEnd || !VekCloseRequested()) {
    pc::console::KeyPressed();
    VekWaitRetrace();
    ++frames;
  }
  VekRemoveKeyboard();
  VekClose();
  pc::console::WriteLn("frames " + VekIntToStr(frames));
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return pc::Run(argc, argv, Game); }
