#!/usr/bin/env bash
# IMGCONV for artists, measured: --set over 20 sprites against converting
# them one by one (time, and mean error of each way), and --frames of a
# 33-frame GIF against ImageMagick's -coalesce writing the same frames.
# Prints its section of docs/performance.md (scripts/bench runs it).
#   bench/imgconv_artist.sh [IMGCONV]     (default build/bench/bin/imgconv)
# Needs hyperfine, imagemagick and python3-pil.
set -euo pipefail
cd "$(dirname "$0")/.."
imgconv=$(realpath "${1:-build/bench/bin/imgconv}")
# On tmpfs, as scripts/bench measures IMGCONV: every file the converter
# writes is flushed to the disk, which on a disk costs more than the work.
base=/dev/shm
[[ -d $base && -w $base ]] || base=${TMPDIR:-/tmp}
work=$(mktemp -d "$base/vek2-artist.XXXXXX")
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/artist_pictures.py "$work"
cd "$work"
export VEK2_VIDEO=headless
sprites=(s01.png s02.png s03.png s04.png s05.png s06.png s07.png s08.png s09.png s10.png
  s11.png s12.png s13.png s14.png s15.png s16.png s17.png s18.png s19.png s20.png)
{
  echo "set -e"
  for s in "${sprites[@]}"; do echo "'$imgconv' $s ONE_${s%.png} ONE_${s%.png}.PAL >/dev/null"; done
} > one_by_one.sh
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")
"${pin[@]}" hyperfine -N --warmup 2 --runs 10 --export-json set.json \
  -n "imgconv --set GAME.PAL s01.png ... s20.png" "$imgconv --set GAME.PAL ${sprites[*]}" \
  -n "imgconv sNN.png, 20 runs one by one" "bash one_by_one.sh" >/dev/null
"${pin[@]}" hyperfine -N --warmup 2 --runs 10 --export-json frames.json \
  -n "imgconv --frames walk.gif (33 frames)" "$imgconv --frames walk.gif W W.PAL" \
  -n "convert walk.gif -coalesce (33 frames)" "/usr/bin/convert walk.gif -coalesce w%02d.ppm" >/dev/null

# The mean errors each way, as the converter says them (8-bit units, opaque
# pixels); the set's are over its one palette.
"$imgconv" --set GAME.PAL "${sprites[@]}" > set.out
for s in "${sprites[@]}"; do "$imgconv" "$s" "ONE_${s%.png}" "ONE_${s%.png}.PAL"; done > one.out
"$imgconv" --frames walk.gif W W.PAL > frames.out
/usr/bin/python3 - <<'PY'
import json, re

def runs(name):
    with open(name) as f:
        return json.load(f)["results"]

def errors(name, pattern):
    with open(name) as f:
        return [float(m.group(1)) for m in re.finditer(pattern, f.read())]

def ms(seconds):
    return f"{seconds * 1000:.1f} ms"

set_errors = errors("set.out", r"-> \S+; mean error ([0-9.]+)")
one_errors = errors("one.out", r"(?:Reduced|Kept)[^;]*; mean error ([0-9.]+)")
frame_error = errors("frames.out", r"frames in one palette; mean error ([0-9.]+)")
print("## IMGCONV for artists: sets and frames")
print()
print("Measured by `bench/imgconv_artist.sh` (hyperfine, 10 runs, one core; pictures by")
print("`bench/artist_pictures.py`), files on tmpfs. 20 sprites of 32 x 32 (60 to 90 colours")
print("each, far more than 256 together) converted with `--set` into one palette, against 20 runs that give")
print("each its own palette; the 33 frames of a 64 x 48 GIF cut to its moving parts, composed")
print("by `--frames` into kit images, against ImageMagick's `-coalesce` writing them as PPMs.")
print()
print("| Command | Mean | ± | Mean error (8-bit units) |")
print("|---|---:|---:|---:|")
s = runs("set.json")
print(f"| `{s[0]['command']}` | {ms(s[0]['mean'])} | {ms(s[0]['stddev'])} | "
      f"{sum(set_errors) / len(set_errors):.2f} (worst {max(set_errors):.2f}) |")
print(f"| `{s[1]['command']}` | {ms(s[1]['mean'])} | {ms(s[1]['stddev'])} | "
      f"{sum(one_errors) / len(one_errors):.2f} (worst {max(one_errors):.2f}), 20 palettes |")
f = runs("frames.json")
print(f"| `{f[0]['command']}` | {ms(f[0]['mean'])} | {ms(f[0]['stddev'])} | {frame_error[0]:.2f} |")
print(f"| `{f[1]['command']}` | {ms(f[1]['mean'])} | {ms(f[1]['stddev'])} | — (8-bit PPMs) |")
print()
print("The set's larger error is the price of one palette for 20 hues of about 75 colours")
print("each; one by one, each sprite keeps its own colours exactly (at the 6-bit floor) but")
print("needs a palette of its own. `--frames` writes 35 files and flushes each to the disk")
print("(on a disk rather than tmpfs that flush is most of its time).")
PY
