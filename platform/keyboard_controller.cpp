// Codes that arrive while a handler runs wait until it returns, as the
// interrupt controller holds the next interrupt until the current one is
// done.
#include "platform/keyboard_controller.h"

#include "platform/machine.h"
#include "platform/scan_codes.h"

namespace pc::devices {
namespace {

bool Valid(KeyId key) { return key != 0 && key < kKeyIdCount; }

// Clears the in-interrupt mark however the handler leaves (pc::Exit throws).
class InterruptScope {
 public:
  explicit InterruptScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~InterruptScope() { flag_ = false; }
  InterruptScope(const InterruptScope&) = delete;
  InterruptScope& operator=(const InterruptScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

void KeyboardController::KeyDown(KeyId key) {
  if (!Valid(key)) return;
  down_.set(key);
  SendKey(key, true);
}

void KeyboardController::KeyUp(KeyId key) {
  if (!Valid(key) || !down_.test(key)) return;
  down_.reset(key);
  SendKey(key, false);
}

void KeyboardController::ReleaseAll() {
  for (KeyId key = 1; key < kKeyIdCount; ++key) KeyUp(key);
}

bool KeyboardController::IsDown(KeyId key) const { return Valid(key) && down_.test(key); }

void KeyboardController::Out(uint16_t, uint8_t) {}

uint8_t KeyboardController::In(uint16_t) { return data_; }

void KeyboardController::SendKey(KeyId key, bool make) {
  if (IsExtended(key)) Send(scan::kExtendedPrefix);
  uint8_t code = MakeCode(key);
  Send(make ? code : static_cast<uint8_t>(code | scan::kBreakBit));
}

void KeyboardController::Send(uint8_t code) {
  waiting_.push_back(code);
  if (in_interrupt_) return;
  while (!waiting_.empty()) {
    data_ = waiting_.front();
    waiting_.pop_front();
    InterruptScope scope(in_interrupt_);
    machine_.interrupts.Raise(kKeyboardInterrupt);
  }
}

}  // namespace pc::devices
