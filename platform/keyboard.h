// The keyboard buffer: keys typed into the window and the script's key
// commands, read through console::KeyPressed and console::ReadKey.
#pragma once

#include <cstddef>
#include <deque>

namespace pc {

class Machine;

namespace devices {

class Keyboard {
 public:
  explicit Keyboard(Machine& machine) : machine_(machine) {}

  // Every test is one tick of the input script, also while keys are waiting.
  bool KeyPressed();
  // Waits for a key. When none can come any more (the window was closed, or
  // the script ran out without a window), it answers Escape rather than
  // wait for ever.
  char ReadKey();
  // A key arrives; beyond a full buffer it is dropped.
  void Push(char key);

 private:
  static constexpr size_t kBufferSize = 64;

  Machine& machine_;
  std::deque<char> keys_;
};

}  // namespace devices
}  // namespace pc
