// The keyboard controller: keys go down and up by their position (from the
// window or the input script), and the controller sends their set-1 scan
// codes through port 60h, raising interrupt 9 once for each code.
#pragma once

#include <bitset>
#include <cstdint>
#include <deque>

#include "platform/ports.h"

namespace pc {

class Machine;

namespace devices {

// A key by position: its make code, plus kExtendedKey for the keys that
// send E0h first. 0 is no key.
using KeyId = uint16_t;
constexpr KeyId kExtendedKey = 0x100;
constexpr KeyId kKeyIdCount = 0x200;

constexpr KeyId Extended(uint8_t code) { return static_cast<KeyId>(kExtendedKey | code); }
constexpr uint8_t MakeCode(KeyId key) { return static_cast<uint8_t>(key & 0x7F); }
constexpr bool IsExtended(KeyId key) { return (key & kExtendedKey) != 0; }

class KeyboardController final : public PortDevice {
 public:
  explicit KeyboardController(Machine& machine) : machine_(machine) {}

  // The key goes down: its make code. Again while it is held: a repeated
  // make code, as the keyboard's auto-repeat sends.
  void KeyDown(KeyId key);
  // The key goes up: its break code. Nothing when it isn't down.
  void KeyUp(KeyId key);
  // Every held key goes up (the window lost the focus).
  void ReleaseAll();
  bool IsDown(KeyId key) const;

  // Port 60h reads the last code sent; what a program writes there (the
  // keyboard's lights, its repeat rate) changes nothing here.
  void Out(uint16_t port, uint8_t value) override;
  uint8_t In(uint16_t port) override;

 private:
  void SendKey(KeyId key, bool make);
  void Send(uint8_t code);

  Machine& machine_;
  uint8_t data_ = 0;
  std::bitset<kKeyIdCount> down_;
  std::deque<uint8_t> waiting_;  // codes not yet delivered
  bool in_interrupt_ = false;
};

}  // namespace devices
}  // namespace pc
