#!/usr/bin/python3
# Draws the game's pictures as indexed PNG files with one shared palette:
# tiles.png (the maze's seven 16 x 16 tiles, in the order of level.h) and
# hero.png (the player facing down, up, left and right). Colour 0 is the
# sprites' transparent colour. Run it from this folder: /usr/bin/python3 draw_art.py
from PIL import Image

PALETTE = [
    (0, 0, 0),        # 0 transparent black
    (255, 255, 255),  # 1 white
    (40, 40, 48),     # 2 shadow
    (120, 120, 132),  # 3 grey
    (44, 40, 54),     # 4 floor, dark
    (58, 54, 70),     # 5 floor, light
    (34, 46, 104),    # 6 wall, dark
    (84, 106, 190),   # 7 wall, light
    (30, 200, 110),   # 8 gem
    (190, 255, 220),  # 9 gem, light
    (176, 176, 188),  # 10 steel
    (210, 44, 44),    # 11 red
    (112, 66, 30),    # 12 door, dark
    (184, 124, 62),   # 13 door, light
    (250, 220, 60),   # 14 yellow
    (240, 192, 150),  # 15 skin
    (52, 122, 232),   # 16 blue
    (20, 60, 150),    # 17 dark blue
    (16, 120, 64),    # 18 gem, dark
]


def new(width):
    image = Image.new("P", (width, 16), 0)
    flat = [c for rgb in PALETTE for c in rgb]
    image.putpalette(flat + [0] * (768 - len(flat)))
    return image


def rect(image, x0, y0, x1, y1, colour):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            image.putpixel((x, y), colour)


def floor(image, ox):
    rect(image, ox, 0, ox + 15, 15, 4)
    for x, y in ((3, 4), (11, 2), (7, 10), (13, 13), (2, 12)):
        image.putpixel((ox + x, y), 5)


def tiles():
    image = new(16 * 7)
    # 0 floor
    floor(image, 0)
    # 1 wall: bricks
    ox = 16
    rect(image, ox, 0, ox + 15, 15, 6)
    for row in range(4):
        y = row * 4
        rect(image, ox, y, ox + 15, y, 7)
        shift = 0 if row % 2 == 0 else 4
        for x in range(shift, 16, 8):
            rect(image, ox + x, y, ox + x, y + 3, 7)
    # 2 gem on the floor
    ox = 32
    floor(image, ox)
    for y in range(3, 13):
        half = 5 - abs(y - 7) if y <= 7 else max(0, 5 - (y - 7))
        rect(image, ox + 8 - half, y, ox + 7 + half, y, 8)
    rect(image, ox + 6, 5, ox + 7, 6, 9)
    rect(image, ox + 9, 9, ox + 10, 10, 18)
    # 3 spikes
    ox = 48
    floor(image, ox)
    for base in (1, 6, 11):
        for h in range(5):
            rect(image, ox + base + h // 2, 14 - h * 2, ox + base + 3 - h // 2, 15 - h * 2, 10)
        image.putpixel((ox + base + 1, 6), 11)
    # 4 door, shut
    ox = 64
    rect(image, ox, 0, ox + 15, 15, 12)
    for x in (3, 7, 11):
        rect(image, ox + x, 1, ox + x, 14, 13)
    rect(image, ox + 12, 7, ox + 13, 8, 14)
    # 5 door, open: a light way out
    ox = 80
    rect(image, ox, 0, ox + 15, 15, 12)
    rect(image, ox + 2, 1, ox + 13, 15, 14)
    rect(image, ox + 4, 3, ox + 11, 15, 1)
    # 6 the start: floor with a mark
    ox = 96
    floor(image, ox)
    rect(image, ox + 6, 6, ox + 9, 9, 3)
    image.save("tiles.png", optimize=False)


def hero():
    image = new(16 * 4)
    for i, facing in enumerate(("down", "up", "left", "right")):
        ox = i * 16
        rect(image, ox + 5, 1, ox + 10, 6, 15)     # head
        rect(image, ox + 4, 7, ox + 11, 12, 16)    # body
        rect(image, ox + 4, 13, ox + 6, 15, 17)    # legs
        rect(image, ox + 9, 13, ox + 11, 15, 17)
        rect(image, ox + 5, 0, ox + 10, 1, 12)     # hair
        if facing == "down":
            image.putpixel((ox + 6, 3), 2)
            image.putpixel((ox + 9, 3), 2)
        elif facing == "up":
            rect(image, ox + 5, 1, ox + 10, 4, 12)
        elif facing == "left":
            image.putpixel((ox + 6, 3), 2)
            rect(image, ox + 2, 8, ox + 3, 10, 15)
        else:
            image.putpixel((ox + 9, 3), 2)
            rect(image, ox + 12, 8, ox + 13, 10, 15)
    image.save("hero.png", optimize=False)


tiles()
hero()
