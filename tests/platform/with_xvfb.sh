#!/bin/bash
# Runs a command with DISPLAY on a private virtual X server of 1024 x 768
# without a window manager, and VEK2_TEST_XVFB=1 so that tests needing one
# run. The server is not reset when a client leaves, so the next test can
# connect at once. Skips (77) where Xvfb is not installed.
set -u
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }
work=$(mktemp -d)
Xvfb -displayfd 5 -nolisten tcp -noreset -screen 0 1024x768x24 5>"$work/display" 2>"$work/xvfb.log" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
# The sanitizers see the X and D-Bus libraries' own leftovers at exit.
DISPLAY=":$(cat "$work/display")" VEK2_TEST_XVFB=1 ASAN_OPTIONS=detect_leaks=0 "$@"
