#!/usr/bin/python3
# Turns layout.txt (one character a cell) into an input script that paints
# the maze in TILEDIT, cell by cell, with the mouse: the editor's arrow keys
# scroll its view, "+" chooses the next tile, "s" saves.
#   . floor (tile 0, the new map's cells)  # wall  G gem  ^ spikes  D door  S start
# make_level.sh runs it; see there.
import sys

TILES = {".": 0, "#": 1, "G": 2, "^": 3, "D": 4, "S": 6}
TILE = 16
VIEW_COLUMNS, VIEW_ROWS = 150 // TILE, 180 // TILE  # whole cells in the map view: 9 x 11

rows = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
height, width = len(rows), len(rows[0])
assert all(len(r) == width for r in rows), "every row as long as the first"
limit_x, limit_y = (width * TILE - 150) // TILE, (height * TILE - 180) // TILE

out = ["# Paints %s into a %d x %d map (made by make_level.py)" % (sys.argv[1], width, height)]
scroll = [0, 0]


def scroll_to(x, y):
    for axis, target, less, more in ((0, x, "left", "right"), (1, y, "up", "down")):
        while scroll[axis] < target:
            out.append("key " + more)
            scroll[axis] += 1
        while scroll[axis] > target:
            out.append("key " + less)
            scroll[axis] -= 1


tile_now = 0
for tile in sorted(set(TILES.values()) - {0}):
    cells = [(c, r) for r in range(height) for c in range(width) if TILES[rows[r][c]] == tile]
    if not cells:
        continue
    while tile_now < tile:
        out.append("key +")
        tile_now += 1
    out.append("# tile %d" % tile)
    # A view's worth of cells at a time, the view as far left and up as it goes.
    pages = {}
    for c, r in cells:
        page = (min(c // (VIEW_COLUMNS + 1) * (VIEW_COLUMNS + 1), limit_x),
                min(r // (VIEW_ROWS + 1) * (VIEW_ROWS + 1), limit_y))
        pages.setdefault(page, []).append((c, r))
    for (x, y), page_cells in sorted(pages.items()):
        scroll_to(x, y)
        for c, r in page_cells:
            assert x <= c <= x + VIEW_COLUMNS and y <= r <= y + VIEW_ROWS, (c, r, x, y)
            out += ["move %d %d" % ((c - x) * TILE + 4, (r - y) * TILE + 3), "press left", "release left"]
out.append("key s")
print("\n".join(out))
