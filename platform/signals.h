// The one place where clean-up on a deadly signal is registered. When the
// program is ended by SIGINT, SIGTERM or SIGHUP, every action registered
// here runs once, newest first, and the program then ends by that signal as
// it would have without them. Actions run inside the signal handler: they
// may only use async-signal-safe calls (write, unlink, ...).
#pragma once

namespace pc {

using SignalCleanup = void (*)();
void OnDeadlySignal(SignalCleanup action);

// While a window is open an interrupt or termination request is the user's
// wish to close it: the first one is kept for the machine to take
// (TakeCloseSignal) and the program leaves as it does when its window is
// closed; a second one ends it at once. SIGHUP always ends it at once.
void SignalsCloseWindow(bool on);
bool TakeCloseSignal();

}  // namespace pc
