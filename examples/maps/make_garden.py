#!/usr/bin/env python3
"""Writes GARDEN.VKM, the example map: a walled garden of 24 x 16 cells of
16 x 16 tiles with a pond, a path, trees and flowers, in the kit's default
colours. The README shows it as `tiledit --export GARDEN garden.png` draws it.

    make_garden.py [OUT.VKM]
"""
import random
import struct
import sys

SIZE = 16
GREEN, DARK_GREEN, LIGHT_GREEN = 2, 18, 10
BLUE, LIGHT_BLUE, DEEP_BLUE = 1, 9, 17
BROWN, SAND, YELLOW = 6, 54, 14
GREY, DARK_GREY, WHITE, RED = 7, 8, 15, 12

rng = random.Random(4)


def grass():
    return [[rng.choice([GREEN] * 12 + [DARK_GREEN] * 3 + [LIGHT_GREEN]) for _ in range(SIZE)]
            for _ in range(SIZE)]


def water():
    tile = [[BLUE] * SIZE for _ in range(SIZE)]
    for y in (3, 9, 14):
        for x in range(SIZE):
            if (x + y) % 8 < 3:
                tile[y][x] = LIGHT_BLUE
    for x in range(0, SIZE, 5):
        tile[(x * 7) % SIZE][x] = DEEP_BLUE
    return tile


def path():
    return [[rng.choice([SAND] * 5 + [BROWN, YELLOW]) for _ in range(SIZE)] for _ in range(SIZE)]


def wall():
    tile = [[GREY] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            row = y // 4
            if y % 4 == 3 or (x + (4 if row % 2 else 0)) % 8 == 7:
                tile[y][x] = DARK_GREY
            elif y % 4 == 0 and x % 8 < 6:
                tile[y][x] = WHITE
    return tile


def tree():
    tile = grass()
    for y in range(SIZE):
        for x in range(SIZE):
            dx, dy = x - 7.5, y - 6
            distance = dx * dx + dy * dy
            if distance < 42:
                tile[y][x] = DARK_GREEN if distance > 28 or (x * 3 + y) % 7 == 0 else LIGHT_GREEN
            elif 6 <= x <= 9 and y >= 11:
                tile[y][x] = BROWN
    return tile


def flowers():
    tile = grass()
    for x, y, colour in [(3, 4, RED), (11, 3, YELLOW), (7, 9, WHITE), (13, 12, RED), (2, 13, YELLOW)]:
        tile[y][x] = colour
        for ax, ay in [(-1, 0), (1, 0), (0, -1), (0, 1)]:
            tile[y + ay][x + ax] = YELLOW if colour != YELLOW else WHITE
    return tile


TILES = [grass(), water(), path(), wall(), tree(), flowers()]
GRASS, WATER, PATH, WALL, TREE, FLOWERS = range(len(TILES))
WIDTH, HEIGHT = 24, 16


def cells():
    grid = [[GRASS] * HEIGHT for _ in range(WIDTH)]
    for c in range(WIDTH):
        for r in range(HEIGHT):
            if c in (0, WIDTH - 1) or r in (0, HEIGHT - 1):
                grid[c][r] = WALL
            elif (c - 16) ** 2 / 16 + (r - 6) ** 2 / 9 < 1:
                grid[c][r] = WATER
            elif r == 11 or (c == 6 and r > 11) or (c == 6 and 3 <= r < 11):
                grid[c][r] = PATH
            elif (c in (2, 10) and r % 3 == 1 and r < 10) or (r == 13 and c % 4 == 1 and c > 8):
                grid[c][r] = TREE
            elif rng.random() < 0.1:
                grid[c][r] = FLOWERS
    grid[6][HEIGHT - 1] = PATH  # the gate
    return grid


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "GARDEN.VKM"
    with open(out, "wb") as f:
        f.write(struct.pack("<6h", 1234, len(TILES), WIDTH, HEIGHT, SIZE, SIZE))
        for tile in TILES:
            f.write(struct.pack("<2h", SIZE, SIZE) + bytes(v for row in tile for v in row))
        grid = cells()
        block = bytearray(200 * 200)
        for c in range(WIDTH):
            for r in range(HEIGHT):
                block[c * 200 + r] = grid[c][r]
        f.write(bytes(block))


if __name__ == "__main__":
    main()
