// The keyboard buffer behind the console's key calls.
#include "platform/keyboard.h"

#include "platform/console.h"
#include "platform/machine.h"

namespace pc {

bool console::KeyPressed() { return TheMachine().keyboard.KeyPressed(); }
char console::ReadKey() { return TheMachine().keyboard.ReadKey(); }
bool console::KeyWaiting() { return TheMachine().keyboard.KeyWaiting(); }

namespace devices {

bool Keyboard::KeyPressed() {
  // The tick comes before the test because it can run script commands and window events that push
  // the very key this call then reports.
  machine_.InputTick(Machine::TickKind::key);
  return !keys_.empty();
}

char Keyboard::ReadKey() {
  while (keys_.empty()) {
    machine_.InputTick(Machine::TickKind::key);
    // The buffer is looked at again because the same tick may bring a last key and end the input;
    // that key is returned before any Escape.
    if (keys_.empty() && machine_.NoMoreKeys()) return console::kKeyEscape;
  }
  char key = keys_.front();
  keys_.pop_front();
  return key;
}

bool Keyboard::KeyWaiting() const { return !keys_.empty(); }

void Keyboard::Push(char key) {
  if (keys_.size() < kBufferSize) keys_.push_back(key);
}

}  // namespace devices
}  // namespace pc
