#!/bin/bash
# A program's window is titled with the program's name, and a machine
# without a sound card gets VEK2's one line about it, not the sound
# library's own. On a private virtual X server; skips (77) without Xvfb or
# xwininfo.
#   titles_under_xvfb.sh WORK_DIR TITLE PROGRAM [ARGUMENTS...]
set -u
work=$1
title=$2
shift 2
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb or xwininfo missing: skipped"; exit 77; }

rm -rf "$work" && mkdir -p "$work" && cd "$work" || exit 1
Xvfb -displayfd 5 -nolisten tcp -screen 0 1024x768x24 5>display.txt 2>xvfb.log &
server=$!
trap 'kill "$program" "$server" 2>/dev/null; wait 2>/dev/null' EXIT
for _ in $(seq 100); do
  [ -s display.txt ] && break
  sleep 0.1
done
[ -s display.txt ] || { echo "Xvfb did not start"; cat xvfb.log; exit 1; }
export DISPLAY=":$(cat display.txt)"

# Long enough to be seen, then the key that ends either program.
printf 'idle 400\nkey esc\n' >input.txt
VEK2_VIDEO=window VEK2_SCRIPT=input.txt ASAN_OPTIONS=detect_leaks=0 "$@" >output.txt 2>&1 &
program=$!
seen=""
for _ in $(seq 100); do
  seen=$(xwininfo -root -tree 2>/dev/null | grep -o "\"$title\"" || true)
  [ -n "$seen" ] && break
  sleep 0.05
done
wait "$program"
status=$?
cat output.txt
[ "$status" -eq 0 ] || { echo "the program ended with $status"; exit 1; }
[ -n "$seen" ] || { echo "no window titled \"$title\""; exit 1; }
if grep -q "^ALSA lib" output.txt; then
  echo "the sound library's own error lines reached standard error"
  exit 1
fi
echo "window titled \"$title\", no sound library lines"
