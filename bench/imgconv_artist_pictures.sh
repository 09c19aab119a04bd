#!/usr/bin/env bash
# The README's pictures of IMGCONV for artists, from the benchmark's own
# pictures (bench/artist_pictures.py): 20 sprites converted with --set, shown
# in their one palette with that palette below them, and the frames of the
# 33-frame GIF as --frames writes them, every fourth one.
#   bench/imgconv_artist_pictures.sh [IMGCONV]   writes docs/imgconv-set.png
#                                                and docs/imgconv-frames.png
set -euo pipefail
cd "$(dirname "$0")/.."
imgconv=$(realpath "${1:-build/release/bin/imgconv}")
docs=$PWD/docs
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/artist_pictures.py "$work"
cd "$work"
export VEK2_VIDEO=headless
sprites=(s01.png s02.png s03.png s04.png s05.png s06.png s07.png s08.png s09.png s10.png
  s11.png s12.png s13.png s14.png s15.png s16.png s17.png s18.png s19.png s20.png)
"$imgconv" --set GAME.PAL "${sprites[@]}" >/dev/null
for s in "${sprites[@]}"; do
  "$imgconv" --to-png --transparent 0 "${s%.png}.VKI" GAME.PAL "kit_$s" >/dev/null
done
# The palette as 256 swatches of 4 x 8, 64 a row: a picture of one row of
# indices 0..255 stretched, through --to-png itself.
/usr/bin/python3 - <<'PY'
import struct
pixels = bytes(i for i in range(256))
with open("PAL.VKI", "wb") as f:
    f.write(struct.pack("<hh", 64, 4) + pixels)
PY
"$imgconv" --to-png PAL.VKI GAME.PAL palette.png >/dev/null
/usr/bin/convert \( kit_s0[1-9].png kit_s10.png +append \) \( kit_s1[1-9].png kit_s20.png +append \) \
  -background '#404040' -alpha remove -append -filter point -resize 300% \
  \( palette.png -filter point -resize 1500%x800% \) -gravity center -background '#404040' -append \
  -define png:exclude-chunks=date,time "$docs/imgconv-set.png"

"$imgconv" --frames walk.gif W W.PAL >/dev/null
frames=()
for n in 00 04 08 12 16 20 24 28 32; do
  "$imgconv" --to-png "W$n.VKI" W.PAL "frame$n.png" >/dev/null
  frames+=("frame$n.png")
done
/usr/bin/convert "${frames[@]}" -bordercolor '#202020' -border 1 +append -filter point -resize 200% \
  -define png:exclude-chunks=date,time "$docs/imgconv-frames.png"
