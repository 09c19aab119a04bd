#!/usr/bin/env python3
"""Writes the map the export benchmark reads: 200 x 200 cells of 26 x 28
pixels (the largest the editor makes), 256 tiles of seeded random pixels and
random cells, so that the PNG compressor finds little to gain.

    tiledit_map.py OUT.VKM
"""
import random
import struct
import sys

WIDTH = HEIGHT = 200
TILE_WIDTH, TILE_HEIGHT = 26, 28
TILES = 256


def main():
    rng = random.Random(1)
    with open(sys.argv[1], "wb") as f:
        f.write(struct.pack("<6h", 1234, TILES, WIDTH, HEIGHT, TILE_WIDTH, TILE_HEIGHT))
        for _ in range(TILES):
            f.write(struct.pack("<2h", TILE_WIDTH, TILE_HEIGHT))
            f.write(bytes(rng.randrange(256) for _ in range(TILE_WIDTH * TILE_HEIGHT)))
        f.write(bytes(rng.randrange(TILES) for _ in range(200 * 200)))


if __name__ == "__main__":
    main()
