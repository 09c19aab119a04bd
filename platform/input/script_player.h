// Plays an input script one tick at a time. A tick is one read of the mouse
// motion counters or one key-pressed test: the player first runs the instant
// commands it reaches, then applies the next step command to that tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/input/script.h"

namespace pc::input {

// What the script does to the machine.
class ScriptActions {
 public:
  virtual ~ScriptActions() = default;
  virtual void MoveTo(int x, int y) = 0;
  virtual void Mickeys(int dx, int dy) = 0;
  virtual void Button(int button, bool down) = 0;
  // A key press and release: the key (with Shift when shift) that types
  // character, or, when key is 0, the character straight into the console.
  virtual void KeyStroke(char character, uint16_t key, bool shift) = 0;
  virtual void KeyDown(uint16_t key) = 0;
  virtual void KeyUp(uint16_t key) = 0;
  virtual void Close() = 0;
  virtual void PadButton(int button, bool down) = 0;  // as pc::PadButton
  virtual void PadTap(int button) = 0;  // pressed and released: the next read that shows it sees it once
  virtual void PadAxis(int axis, int value) = 0;
  virtual void Snap(const std::string& file) = 0;
  virtual void Raw(const std::string& file) = 0;
};

enum class TickResult {
  stepped,  // a step command other than idle was applied
  idled,    // one tick of an idle command
  ended,    // nothing was left for this tick
};

class ScriptPlayer {
 public:
  ScriptPlayer() = default;
  explicit ScriptPlayer(std::vector<Command> commands);

  TickResult Tick(ScriptActions& actions);
  bool AtEnd() const;  // no step command is left

 private:
  std::vector<Command> commands_;
  size_t next_ = 0;
  int idle_left_ = 0;  // ticks still to idle of commands_[next_ - 1]
};

}  // namespace pc::input
