/*
 * Plays a parsed script one tick at a time by calling the matching action. A tick first runs the
 * instant commands that are next in line, then performs one step command or idles. The position in
 * the list and the idle ticks still owed carry over between calls.
 */
#include "platform/input/script_player.h"

#include <utility>

namespace pc::input {

ScriptPlayer::ScriptPlayer(std::vector<Command> commands) : commands_(std::move(commands)) {}

// True means that no command needing a tick is left. Snaps at the end of the script may still be
// waiting, and it takes one more Tick to run them.
bool ScriptPlayer::AtEnd() const {
  if (idle_left_ > 0) return false;
  for (size_t i = next_; i < commands_.size(); ++i) {
    const Command& command = commands_[i];
    if (IsInstant(command.op)) continue;
    if (command.op == Op::idle && command.a == 0) continue;
    return false;
  }
  return true;
}

TickResult ScriptPlayer::Tick(ScriptActions& actions) {
  if (idle_left_ > 0) {
    --idle_left_;
    return TickResult::idled;
  }
  while (next_ < commands_.size()) {
    const Command& command = commands_[next_++];
    switch (command.op) {
      case Op::snap:
        // The continue goes on with the while loop, so the next command runs in the same tick; a
        // break ends the tick as stepped.
        actions.Snap(command.file);
        continue;
      case Op::raw:
        actions.Raw(command.file);
        continue;
      case Op::idle:
        if (command.a == 0) continue;
        // This tick is the first of the count: "idle 3" stores 2, and the next two calls use them
        // up.
        idle_left_ = command.a - 1;
        return TickResult::idled;
      case Op::move:
        actions.MoveTo(command.a, command.b);
        break;
      case Op::mickeys:
        actions.Mickeys(command.a, command.b);
        break;
      case Op::press:
        actions.Button(command.a, true);
        break;
      case Op::release:
        actions.Button(command.a, false);
        break;
      case Op::key:
        actions.KeyStroke(static_cast<char>(command.a), command.key, command.shift);
        break;
      case Op::key_down:
        actions.KeyDown(command.key);
        break;
      case Op::key_up:
        actions.KeyUp(command.key);
        break;
      case Op::close:
        actions.Close();
        break;
      case Op::pad:
        actions.PadTap(command.a);
        break;
      case Op::pad_down:
        actions.PadButton(command.a, true);
        break;
      case Op::pad_up:
        actions.PadButton(command.a, false);
        break;
      case Op::axis:
        actions.PadAxis(command.a, command.b);
        break;
    }
    return TickResult::stepped;
  }
  return TickResult::ended;
}

}  // namespace pc::input
