/*
 * Catches the deadly signals with one handler, which either notes a wish to close the window or
 * runs the registered clean-ups and lets the signal end the program. Both registering an action
 * and switching the window mode install the handler, once.
 */
#include "platform/signals.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace pc {
namespace {

constexpr int kDeadlySignals[] = {SIGINT, SIGTERM, SIGHUP};
constexpr size_t kMostActions = 16;

std::array<SignalCleanup, kMostActions> actions{};
std::atomic<size_t> action_count{0};
std::atomic<bool> installed{false};
volatile sig_atomic_t close_window = 0;
volatile sig_atomic_t close_asked = 0;

// The handler's mask blocks the raised signal until Handle returns; only then does the default
// action end the program.
void RunActionsAndDie(int signal_number) {
  for (size_t i = action_count.load(); i > 0; --i) actions[i - 1]();
  action_count = 0;
  ::signal(signal_number, SIG_DFL);
  ::raise(signal_number);
}

void Handle(int signal_number) {
  // A request not yet taken makes the next signal deadly; TakeCloseSignal re-arms this.
  if (signal_number != SIGHUP && close_window && !close_asked) {
    close_asked = 1;
    return;
  }
  RunActionsAndDie(signal_number);
}

void Install() {
  if (installed.exchange(true)) return;
  struct sigaction action {};
  action.sa_handler = Handle;
  sigemptyset(&action.sa_mask);
  for (int s : kDeadlySignals) sigaddset(&action.sa_mask, s);  // one handler at a time
  for (int s : kDeadlySignals) {
    struct sigaction old {};
    // A signal the user's shell told us to ignore stays ignored.
    if (::sigaction(s, nullptr, &old) == 0 && old.sa_handler == SIG_IGN) continue;
    ::sigaction(s, &action, nullptr);
  }
}

}  // namespace

void OnDeadlySignal(SignalCleanup action) {
  Install();
  for (size_t i = 0; i < action_count.load(); ++i) {
    if (actions[i] == action) return;  // registered once
  }
  size_t at = action_count.load();
  if (at == kMostActions) return;
  // The slot is filled before the count grows, so a signal arriving in between never calls an
  // empty slot.
  actions[at] = action;
  action_count = at + 1;
}

void SignalsCloseWindow(bool on) {
  Install();
  close_window = on ? 1 : 0;
  if (!on) close_asked = 0;
}

bool TakeCloseSignal() {
  if (!close_asked) return false;
  close_asked = 0;
  return true;
}

}  // namespace pc
