#!/bin/bash
# Opens the test pattern in a real window on a private virtual X server: the
# program must find a window to open, run its script there and leave the
# snapshot it asked for. Skips (77) where Xvfb is not installed.
set -u
program=$1
work=$2
command -v Xvfb >/dev/null || { echo "Xvfb is not installed: skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>display.txt 2>xvfb.log &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s display.txt ] && break
  sleep 0.1
done
[ -s display.txt ] || { echo "Xvfb did not start"; cat xvfb.log; exit 1; }

printf 'idle 20\nsnap shown.png\nkey q\n' >input.txt
# The sanitizers see the X and D-Bus libraries' own leftovers at exit.
DISPLAY=":$(cat display.txt)" VEK2_VIDEO=window VEK2_SCRIPT=input.txt ASAN_OPTIONS=detect_leaks=0 \
  "$program" >output.txt 2>&1
status=$?
cat output.txt
[ "$status" -eq 0 ] || { echo "the test pattern ended with $status"; exit 1; }
[ -s shown.png ] || { echo "shown.png was not written"; exit 1; }
grep -q "test pattern: done" output.txt || exit 1
echo "window opened, script played, snapshot written"
