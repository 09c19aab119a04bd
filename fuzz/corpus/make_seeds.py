#!/usr/bin/env python3
# Makes the seed corpora of the fuzz targets: small valid files of each kind
# and the edge cases around their limits. The PCX pictures come from the
# converter's fixtures (encoded by ImageMagick, netpbm and Pillow) and from
# ImageMagick directly; the kit's own formats are written here.
# Usage: fuzz/corpus/make_seeds.py   (needs imagemagick for the PCX noise)
import os
import shutil
import struct
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
FIXTURES = os.path.join(HERE, "..", "..", "tests", "imgconv", "fixtures")


def put(target, name, data):
    folder = os.path.join(HERE, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)


def image(width, height, pixels=None):
    if pixels is None:
        pixels = bytes((x * 7 + y * 13) % 256 for y in range(height) for x in range(width))
    return struct.pack("<hh", width, height) + pixels


# ---- kit image files: the image block, then (for the fuzzer) where to draw
def draw_at(x, y, transparent):
    return struct.pack("<hhB", x, y, transparent)


put("image", "16x16_corner", image(16, 16) + draw_at(310, 195, 0))
put("image", "16x16_above_left", image(16, 16) + draw_at(-8, -8, 1))
put("image", "1x1", image(1, 1, b"\x07") + draw_at(0, 0, 0))
put("image", "3x2_off_right", image(3, 2) + draw_at(320, 0, 0))
put("image", "3x2_off_left", image(3, 2) + draw_at(-3, 10, 1))
put("image", "surplus", image(2, 2) + b"surplus bytes")
put("image", "short_200", image(16, 16)[:200])
put("image", "header_only", struct.pack("<hh", 16, 16))
put("image", "three_bytes", b"\x10\x00\x10")
put("image", "empty", b"")
put("image", "zero_width", struct.pack("<hh", 0, 5) + b"\x01" * 8)
put("image", "negative", struct.pack("<hh", -2, -3) + b"\x01" * 8)
put("image", "block_limit", struct.pack("<hh", 19, 3449) + b"\x01" * 16)  # 65535 bytes
put("image", "over_limit", struct.pack("<hh", 256, 256) + b"\x01" * 16)

# ---- palette files: 768 bytes of 6-bit red, green, blue
ramp = bytes(i % 64 for i in range(768))
put("palette", "ramp", ramp)
put("palette", "800_bytes", ramp + b"\x3f" * 32)
put("palette", "767_bytes", ramp[:767])
put("palette", "empty", b"")
put("palette", "eight_bit", bytes(range(256)) * 3)


# ---- map files: magic, count, map size, tile size, tiles, 200 x 200 cells
def tilemap(tiles, width, height, tw, th, cells=None, count=None, records=None):
    head = struct.pack("<6h", 1234, len(tiles) if count is None else count, width, height, tw, th)
    body = b"".join(records if records is not None else
                    (image(tw, th, bytes([t]) * (tw * th)) for t in tiles))
    if cells is None:
        cells = bytes((c + r) % max(len(tiles), 1) for c in range(200) for r in range(200))
    return head + body + cells


small = tilemap([1, 2], 10, 8, 16, 16)
tiny = tilemap([9], 1, 1, 1, 1)
many = tilemap(list(range(256)), 200, 200, 1, 1,
               cells=bytes((c * 3 + r) % 256 for c in range(200) for r in range(200)))
odd = tilemap([3, 4, 5], 30, 20, 7, 5)
put("map", "10x8_two_tiles", small)
put("map", "1x1_one_tile", tiny)
put("map", "256_tiles", many)
put("map", "odd_tiles", odd)
put("map", "bad_magic", b"\xd3\x04" + small[2:64])
put("map", "header_only", small[:12])
put("map", "cells_cut", small[:-1])
put("map", "no_tiles", tilemap([], 5, 5, 16, 16, cells=bytes(64)))
put("map", "too_wide", tilemap([1], 201, 5, 2, 2, cells=bytes(64)))
put("map", "record_lies", tilemap([1, 2], 10, 8, 2, 2,
                                  records=[image(2, 2), image(100, 100, b"\x01" * 4)]))
put("map", "cell_past_tiles", tilemap([1, 2], 10, 8, 2, 2, cells=b"\x02" + bytes(39999)))


# ---- maps to draw: scroll x, y (words), clip x1, x2, y1, y2 (bytes scaled
# onto 320 x 200), then the map file
def scaled(value, extent):
    return min(b for b in range(256) if b * (extent - 1) // 255 >= value)


def clip(x1, x2, y1, y2):
    return bytes([scaled(x1, 320), scaled(x2, 320), scaled(y1, 200), scaled(y2, 200)])


put("map_draw", "editor_view", struct.pack("<hh", 0, 0) + clip(0, 149, 0, 179) + small)
put("map_draw", "scrolled", struct.pack("<hh", 24, 0) + clip(0, 149, 0, 179) + odd)
put("map_draw", "negative_scroll", struct.pack("<hh", -20, -5) + clip(0, 319, 0, 199) + many)
put("map_draw", "far_scroll", struct.pack("<hh", 32000, -32000) + clip(10, 20, 30, 40) + tiny)

# ---- PCX pictures
os.makedirs(os.path.join(HERE, "pcx"), exist_ok=True)
for name in sorted(os.listdir(FIXTURES)):
    if name.endswith(".pcx"):
        shutil.copy(os.path.join(FIXTURES, name), os.path.join(HERE, "pcx", name))
noise = os.path.join(HERE, "pcx", "noise_200x160.pcx")  # crosses the 10000-byte buffer
subprocess.run(["convert", "-size", "200x160", "xc:", "-seed", "7", "+noise", "Random",
                "-colors", "256", "-type", "Palette", noise], check=True)
rose = open(os.path.join(FIXTURES, "rose70.pcx"), "rb").read()
put("pcx", "version3", rose[:1] + b"\x03" + rose[2:])
put("pcx", "header_only", rose[:128])
put("pcx", "short_header", rose[:100])
put("pcx", "data_cut", rose[:600])
header = bytearray(rose[:128])
header[4:12] = struct.pack("<4h", 0, 0, 7, 0)  # 8 x 1
put("pcx", "runs", bytes(header) + b"\xc3\x07\xc0\x07\xc1\xc8\xff\x07" + bytes(768))
put("pcx", "run_past_end", bytes(header) + b"\xff\x01" * 3 + bytes(768))
header[4:12] = struct.pack("<4h", 0, 0, 0, 0)
put("pcx", "1x1", bytes(header) + b"\x05" + bytes(range(256)) * 3)
header[4:12] = struct.pack("<4h", 5, 5, 4, 4)
put("pcx", "zero_size", bytes(header) + bytes(768))
header[4:12] = struct.pack("<4h", -32768, 0, 32767, 0)
put("pcx", "wraps", bytes(header) + bytes(768))
header[4:12] = struct.pack("<4h", 0, 0, 255, 255)
put("pcx", "over_limit", bytes(header) + bytes(768))
header[4:12] = struct.pack("<4h", 0, 0, 99, 99)  # the palette is all the data a 100 x 100 has
put("pcx", "data_ends_early", bytes(header) + bytes(768))

# ---- input scripts
scripts = {
    "every_command": "move 10 20\nmickeys -5 7\npress left\nrelease left\npress right\n"
                     "release middle\nidle 3\nkey a\nkey enter\nkey esc\nkey space\n"
                     "snap out.png\nraw out.raw\nclose\n",
    "comments_and_blanks": "# a comment\n\n   move 319 199   # trailing\n\tidle 0\nkey #\n"
                           "key # comment\n",
    "move_off_screen": "move 320 0\n",
    "negative_idle": "idle 1\nidle -1\n",
    "mickeys_limits": "mickeys 32767 -32768\nmickeys 32768 0\n",
    "crlf_long_idle": "press left\r\nrelease left\r\nidle 100000000\r\n",
    "key_without_character": "key\nkey ab\n",
    "unknown": "jump 1 2\n",
    "move_one_number": "move 1\n",
    "snap_without_file": "snap\n",
    "number_forms": "move 0x10 5\nmove +5 5\n",
    "held_keys": "down right\nidle 2\ndown lshift\nkey a\nkey A\nup lshift\nup right\nkey f12\n"
                 "down #\nup #\nkey pgdn\n",
    "up_not_down": "down a\nup a\nup a\n",
}
for name, text in scripts.items():
    put("script", name, text.encode())

# ---- pointer pictures: the image block, the hotspot (two signed bytes), then
# the places the pointer moves to (x, y bytes scaled onto the screen)
arrow = image(10, 16, bytes(15 if (x <= y // 2) else 0 for y in range(16) for x in range(10)))
put("pointer", "arrow", arrow + bytes([0, 0, 0, 0, 128, 100, 255, 255, 0, 255]))
put("pointer", "hotspot", arrow + bytes([5, 251, 255, 0, 10, 10]))
put("pointer", "screen_wide", image(320, 2, bytes(640)) + bytes([0, 0, 255, 128]))
put("pointer", "one_pixel", image(1, 1, b"\x07") + bytes([0, 0, 1, 1, 254, 254]))
put("pointer", "short", arrow[:100])
# A picture so wide that the pointer's far corner passes 32767 at the right
# of the screen: its capture once wrote past the background block.
put("pointer", "wide_past_16_bits", image(32600, 1, b"\x09" * 32600) + bytes([0, 0, 255, 0]))

# ---- editing sessions: an input script, a NUL byte, then the map file
def click(x, y, button="left"):
    return f"move {x} {y}\npress {button}\nrelease {button}\n"


sessions = {
    "paint_and_save": (click(212, 172) + "move 10 10\npress left\nmove 40 30\nmove 90 60\n"
                       "release left\n" + click(60, 60, "right") + click(107, 190) +
                       click(22, 190), small),
    "tiles_and_fill": (click(64, 190) + click(247, 172) + click(277, 172) + click(162, 172) +
                       click(297, 172) + click(170, 20) + click(180, 30, "right") +
                       click(22, 190), odd),
    "scroll_edges": ("move 319 100\nidle 12\nmove 160 199\nidle 12\nmove 0 100\nidle 12\n"
                     "move 100 0\nidle 12\n" + click(22, 190),
                     tilemap([1, 2, 3], 60, 60, 4, 4)),
    "picker": (click(200, 154) + click(40, 40) + click(60, 60, "right") + click(90, 125) +
               click(22, 190), tiny),
    "window_closed": ("move 50 50\npress left\nclose\n", small),
    # The keys: a drag, a Shift fill, a middle pick, pixels, undo, redo both
    # ways, scrolling, paste, saves in between.
    "undo_and_keys": ("key n\nmove 20 20\npress left\nmove 40 20\nrelease left\n"
                      "down lshift\npress left\nrelease left\nup lshift\n" +
                      click(60, 60, "middle") + "key f\nmove 158 8\npress left\nmove 170 14\n"
                      "release left\ndown lctrl\nkey z\nkey z\nkey y\ndown lshift\nkey z\n"
                      "up lshift\nup lctrl\nkey right\nkey down\nkey pgdn\nkey p\nkey s\n"
                      "down lctrl\n" + "key z\n" * 5 + "up lctrl\nkey s\n", odd),
}
for name, (script, mapfile) in sessions.items():
    put("editor", name, script.encode() + b"\0" + mapfile)


# ---- pictures of the converter's other readers, from its fixtures (encoded by
# Pillow); sheets for --tiles: tile size bytes, map length, map, sheet
PICTURES = os.path.join(HERE, "..", "..", "tests", "imgconv", "pictures")
for name in sorted(os.listdir(PICTURES)):
    kind = {"jpg": "jpeg"}.get(name.rsplit(".", 1)[-1], name.rsplit(".", 1)[-1])
    if kind in ("png", "gif", "bmp", "tga", "jpeg", "aseprite"):
        with open(os.path.join(PICTURES, name), "rb") as f:
            put(kind, name, f.read())
# Animations for --frames: GIF and APNG, each frame composed.
for name in ("moving.gif", "disposal.gif", "moving.png"):
    with open(os.path.join(PICTURES, name), "rb") as f:
        put("animation", name, f.read())


def sheet_case(tw, th, mapfile, picture):
    with open(os.path.join(PICTURES, picture), "rb") as f:
        sheet = f.read()
    return bytes([tw - 1, th - 1]) + struct.pack("<H", len(mapfile)) + mapfile + sheet


put("tiles", "new_map", sheet_case(16, 16, b"", "sheet.png"))
put("tiles", "append", sheet_case(16, 16, tilemap([1, 2], 20, 15, 16, 16), "sheet.png"))
put("tiles", "edges", sheet_case(7, 5, b"", "few.png"))
put("tiles", "pcx_sheet", sheet_case(4, 4, b"", "pillow_odd49.pcx"))


# ---- sounds: the kit's WAV and VOC fixtures (Python's wave module, SoX and ffmpeg)
SOUNDS = os.path.join(HERE, "..", "..", "tests", "kit", "sounds")
for name in ("RISE8.WAV", "PAIR16.WAV", "RISE8.VOC", "PAIR16.VOC", "FFPAIR16.VOC"):
    with open(os.path.join(SOUNDS, name), "rb") as f:
        put("sound", name, f.read())

# --import: maps saved by Tiled, from the editor's fixtures.
TILED = os.path.join(HERE, "..", "..", "tests", "tiledit", "fixtures", "tiled")
for name in ["room-tiled.tmx", "room-tiled.tmj", "forest-tiled.tmx", "forest.tsx"]:
    with open(os.path.join(TILED, name), "rb") as f:
        put("tiled_map", name, f.read())
