#!/usr/bin/python3
# Writes the input scripts that play GEM MAZE in the tests, from the maze's
# layout: the shortest way along the cells through the given places, as
# held arrow keys. The player moves two pixels a frame, so a cell takes 8
# frames: "down right", "idle 8n-1", "up right" moves n cells, and each
# frame of the game is one tick of the script.
#   plan_path.py ../../examples/gem_maze/level/layout.txt > escape.script
import sys
from collections import deque

FRAMES_PER_CELL = 8
rows = [line.rstrip("\n") for line in open(sys.argv[1]) if line.strip()]
mode = sys.argv[2] if len(sys.argv) > 2 else "escape"
cells = {(c, r): ch for r, row in enumerate(rows) for c, ch in enumerate(row)}
start = next(p for p, ch in cells.items() if ch == "S")
gems = [p for p, ch in cells.items() if ch == "G"]
door = next(p for p, ch in cells.items() if ch == "D")
STEPS = {"right": (1, 0), "left": (-1, 0), "down": (0, 1), "up": (0, -1)}


def way(a, b, hazards_ok=False):
    """The shortest list of moves from a to b, around walls and spikes."""
    seen, queue = {a: None}, deque([a])
    while queue:
        p = queue.popleft()
        if p == b:
            break
        for name, (dx, dy) in STEPS.items():
            q = (p[0] + dx, p[1] + dy)
            ch = cells.get(q, "#")
            if q in seen or ch == "#" or (ch == "D" and q != b) or (ch == "^" and not (hazards_ok and q == b)):
                continue
            seen[q] = (p, name)
            queue.append(q)
    moves, p = [], b
    while seen[p]:
        p, name = seen[p]
        moves.append(name)
    return moves[::-1]


def script(moves):
    out, i = [], 0
    while i < len(moves):
        j = i
        while j < len(moves) and moves[j] == moves[i]:
            j += 1
        n = j - i
        out += ["down " + moves[i], "idle %d" % (n * FRAMES_PER_CELL - 1), "up " + moves[i]]
        i = j
    return out


out = ["# GEM MAZE, %s: made by plan_path.py from layout.txt" % mode, "idle 10", "key enter"]
if mode == "escape":
    # Each time the nearest gem left, then the door.
    moves, here, left = [], start, list(gems)
    while left:
        nearest = min(left, key=lambda g: len(way(here, g)))
        moves += way(here, nearest)
        here = nearest
        left.remove(nearest)
    moves += way(here, door)
    out += script(moves)
    out += ["idle 100", "key enter"]
else:
    spikes = [p for p, ch in cells.items() if ch == "^"]
    nearest = min(spikes, key=lambda s: len(way(start, s, True) or [0] * 999))
    out += script(way(start, nearest, True))
    out += ["idle 10", "key esc"]
print("\n".join(out))
