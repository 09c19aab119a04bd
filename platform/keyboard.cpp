// The keyboard buffer: keys typed into the window and the script's key
// commands, read by KeyPressed and ReadKey.
#include <deque>

#include "platform/console.h"
#include "platform/devices.h"
#include "platform/machine.h"

namespace pc {
namespace {

constexpr size_t kBufferSize = 64;  // keys beyond this are dropped, as a full buffer beeps

std::deque<char> keys;

}  // namespace

namespace console {

// Every test is one tick of the input script, also while keys are waiting.
bool KeyPressed() {
  devices::InputTick(devices::TickKind::key);
  return !keys.empty();
}

// Waits for a key. When none can come any more (the window was closed, or
// the script ran out without a window), it answers Escape rather than wait
// for ever.
char ReadKey() {
  while (keys.empty()) {
    devices::InputTick(devices::TickKind::key);
    if (keys.empty() && devices::NoMoreKeys()) return console::kKeyEscape;
  }
  char key = keys.front();
  keys.pop_front();
  return key;
}

}  // namespace console

namespace devices {

void ResetKeyboard() { keys.clear(); }

void PushKey(char key) {
  if (keys.size() < kBufferSize) keys.push_back(key);
}

}  // namespace devices
}  // namespace pc
