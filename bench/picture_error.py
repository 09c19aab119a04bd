#!/usr/bin/env python3
"""The mean error of pictures reduced to 256 colours, against their source.

    picture_error.py SOURCE.png OUT.json LABEL=PICTURE.png...

For each picture: the mean over all pixels of the absolute difference of red,
green and blue from the source, in 8-bit units, as Pillow decodes both. The
kit's picture is given as the PNG that `imgconv --to-png` makes of it: its
6-bit colours as the screen shows them.
"""
import json
import sys

from PIL import Image


def mean_error(source, picture):
    a = source.convert("RGB").tobytes()
    b = picture.convert("RGB").tobytes()
    assert len(a) == len(b), "the pictures differ in size"
    return sum(abs(x - y) for x, y in zip(a, b)) / len(a)


def six_bit_floor(source):
    """The mean error of the source with each value rounded to 6 bits and
    shown at 8, as (v x 255 + 31) / 63: the nearest any picture of the kit
    comes to it."""
    a = source.convert("RGB").tobytes()
    shown = [(((v * 63 + 127) // 255) * 255 + 31) // 63 for v in range(256)]
    return sum(abs(v - shown[v]) for v in a) / len(a)


def colours(picture):
    return len(set(picture.convert("RGB").getdata()))


def main():
    source = Image.open(sys.argv[1])
    out = {}
    for arg in sys.argv[3:]:
        label, path = arg.split("=", 1)
        picture = Image.open(path)
        out[label] = {"mean_error": mean_error(source, picture), "colours": colours(picture)}
    out["source"] = {"colours": colours(source), "six_bit_floor": six_bit_floor(source)}
    with open(sys.argv[2], "w") as f:
        json.dump(out, f, indent=1)


if __name__ == "__main__":
    main()
