#!/usr/bin/env bash
# What a real window costs: runs a program in a window on a private virtual
# X server and prints the CPU it took over the whole run, as a share of one
# core (user + system over wall time, from /usr/bin/time).
#   bench/window/cpu.sh showcase BIN_DIR [VAR=VALUE...]
#       the whole show (about 46 s)
#   bench/window/cpu.sh tiledit BIN_DIR [VAR=VALUE...]
#       a new 60 x 40 map, the mouse moved over the map without a pause for
#       20 s (xdotool), then Quit
#   bench/window/cpu.sh tiledit-idle BIN_DIR [VAR=VALUE...]
#       the same map with the pointer resting on the map view for 20 s; its
#       figure is the CPU of those 20 s alone (from /proc, the start-up and
#       the Quit left out), the whole run's follows as "whole"
#   bench/window/cpu.sh gem_maze BIN_DIR [VAR=VALUE...]
#       GEM MAZE's title for 20 s, then Esc; GEM_MAZE_ARGS=--fm or
#       --speaker for its other sounds (SDL's dummy audio driver plays)
# Prints: name user system wall percent [presents]
set -euo pipefail
what=$1
bin=$(cd "$2" && pwd)
shift 2
work=$(mktemp -d)
trap 'kill "$server" 2>/dev/null || true; rm -rf "$work"' EXIT
Xvfb -displayfd 5 -nolisten tcp -screen 0 1920x1080x24 5>"$work/display" 2>/dev/null &
server=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
export DISPLAY=":$(cat "$work/display")"
export VEK2_VIDEO=window VEK2_SEED=1 VEK2_WINDOW_STATS=1
for assignment in "$@"; do export "${assignment?}"; done
cd "$work"
# A process's user + system CPU so far, in clock ticks.
cpu_ticks() {
  local fields
  read -ra fields < <(sed 's/^.*) //' "/proc/$1/stat")
  echo $(( fields[11] + fields[12] ))
}
case $what in
  showcase)
    /usr/bin/time -f '%U %S %e' -o times "$bin/showcase" >/dev/null 2>err || true
    ;;
  tiledit | tiledit-idle)
    printf '60\n40\n16\n16\n' | /usr/bin/time -f '%U %S %e' -o times "$bin/tiledit" MAP >/dev/null 2>err &
    program=$!
    window=""
    for _ in $(seq 100); do
      window=$(xdotool search --name "^MAP" 2>/dev/null | head -1 || true)
      [[ -n $window ]] && break
      sleep 0.1
    done
    [[ -n $window ]] || { echo "no window"; cat err; exit 1; }
    sleep 1
    eval "$(xdotool getwindowgeometry --shell "$window")"
    # Round and round over the map view (its left half), 20 s; or resting there.
    end=$((SECONDS + 20))
    if [[ $what == tiledit-idle ]]; then
      xdotool mousemove $((X + WIDTH / 4)) $((Y + HEIGHT / 3))
      sleep 1
      editor=$(pgrep -P "$program" tiledit)
      rest_start=$(cpu_ticks "$editor")
      rest_began=$(date +%s.%N)
      sleep 20
      rest_ticks=$(( $(cpu_ticks "$editor") - rest_start ))
      rest_wall=$(python3 -c "print($(date +%s.%N) - $rest_began)")
    fi
    while [[ $what == tiledit ]] && ((SECONDS < end)); do
      for step in $(seq 0 35); do
        x=$((X + WIDTH / 4 + (WIDTH / 6) * (step % 12 < 6 ? step % 6 : 6 - step % 6) / 6))
        y=$((Y + HEIGHT / 5 + (HEIGHT / 2) * (step / 6) / 6))
        xdotool mousemove "$x" "$y"
        sleep 0.01
      done
    done
    # Quit: the button at (5..40, 184..196) of the screen.
    xdotool mousemove $((X + WIDTH * 20 / 320)) $((Y + HEIGHT * 190 / 200))
    sleep 0.3
    xdotool mousedown 1
    sleep 0.3
    xdotool mouseup 1
    wait "$program" || true
    ;;
  gem_maze)
    export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
    # shellcheck disable=SC2086
    /usr/bin/time -f '%U %S %e' -o times "$bin/gem_maze" ${GEM_MAZE_ARGS:-} >/dev/null 2>err &
    program=$!
    window=""
    for _ in $(seq 100); do
      window=$(xdotool search --name "GEM MAZE" 2>/dev/null | head -1 || true)
      [[ -n $window ]] && break
      sleep 0.1
    done
    [[ -n $window ]] || { echo "no window"; cat err; exit 1; }
    sleep 20
    xdotool windowfocus --sync "$window" key Escape 2>/dev/null || xdotool key Escape
    wait "$program" || true
    ;;
esac
read -r user system wall <times
presents=$(grep -o 'presents [0-9]*' err | cut -d' ' -f2 || true)
percent=$(python3 -c "print(f'{100 * ($user + $system) / $wall:.1f}')")
if [[ $what == tiledit-idle ]]; then
  whole=$percent
  percent=$(python3 -c "print(f'{100 * $rest_ticks / $(getconf CLK_TCK) / $rest_wall:.2f}')")
  echo "$what $* user $user system $system wall $wall cpu $percent% whole $whole% ${presents:+presents $presents}"
else
  echo "$what $* user $user system $system wall $wall cpu $percent% ${presents:+presents $presents}"
fi
