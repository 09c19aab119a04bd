#!/usr/bin/env bash
# Makes GEMLEVEL.VKM: IMGCONV cuts ../art/tiles.png into a new 40 x 25 map of
# 16 x 16 tiles, then TILEDIT, driven headless by the script that
# make_level.py writes from layout.txt, paints the maze's cells and saves.
#   examples/gem_maze/level/make_level.sh BIN_DIR    (the built imgconv and tiledit)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
"$bin/imgconv" --tiles 16x16 --map 40x25 "$here/../art/tiles.png" GEMLEVEL.VKM GEMS.PAL
/usr/bin/python3 "$here/make_level.py" "$here/layout.txt" > paint.script
VEK2_VIDEO=headless VEK2_SCRIPT=paint.script "$bin/tiledit" GEMLEVEL.VKM GEMS.PAL > tiledit.log
cp GEMLEVEL.VKM "$here/GEMLEVEL.VKM"
echo "GEMLEVEL.VKM: $(wc -c < GEMLEVEL.VKM) bytes"
