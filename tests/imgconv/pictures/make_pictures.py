# Pictures of every kind IMGCONV reads, encoded by Pillow (and netpbm for the
# 4-bit PCX), and beside each NAME.pillow: what Pillow decodes from it.
#   u16 W, u16 H, u8 indexed (1: Pillow reads it as a palette picture)
#   W x H x 4 bytes   the pixels as red, green, blue, alpha
#   if indexed: W x H indices, then 768 bytes of palette (8 bits a value)
import subprocess

from PIL import Image, ImageDraw

from pillow_dump import dump


def palette():
    colours = []
    for i in range(256):
        colours += [(i * 53) % 256, (255 - i) % 256, (i * 7) % 256]
    return colours


def indexed(width, height, seed):
    image = Image.new("P", (width, height), 0)
    image.putpalette(palette())
    for y in range(height):
        for x in range(width):
            image.putpixel((x, y), (x * 7 + y * 13 + seed) % 256)
    return image


def smooth(width, height):
    """A true-colour picture of far more than 256 colours."""
    image = Image.new("RGB", (width, height))
    for y in range(height):
        for x in range(width):
            image.putpixel((x, y), (x * 255 // (width - 1), y * 255 // (height - 1),
                                    (x * y) % 256))
    return image


def few_colours(width, height):
    """A true-colour picture of 40 colours in flat shapes."""
    image = Image.new("RGB", (width, height), (30, 60, 90))
    draw = ImageDraw.Draw(image)
    for i in range(39):
        draw.rectangle((i % 8 * 5, i // 8 * 4, i % 8 * 5 + 6, i // 8 * 4 + 5),
                       fill=(i * 6, 255 - i * 5, (i * 37) % 256))
    return image


# PCX: odd widths, whose lines Pillow pads to an even length; 24-bit colour.
indexed(5, 3, 1).save("pillow_odd5x3.pcx")
indexed(49, 49, 2).save("pillow_odd49.pcx")
smooth(20, 10).save("pillow_rgb24.pcx")
# 4 bits a pixel in one plane (16 colours), from netpbm.
few = Image.new("RGB", (12, 6))
for y in range(6):
    for x in range(12):
        few.putpixel((x, y), ((x + y) % 16 * 17, 0, 255 - (x + y) % 16 * 17))
few.save("four.ppm")
with open("netpbm_4bit.pcx", "wb") as out:
    subprocess.run(["ppmtopcx", "-packed", "four.ppm"], stdout=out, stderr=subprocess.DEVNULL,
                   check=True)

# PNG of each colour type.
indexed(23, 17, 3).save("palette.png")
indexed(23, 17, 4).quantize(16).save("palette4.png", bits=4)
grey = Image.new("L", (32, 9))
for y in range(9):
    for x in range(32):
        grey.putpixel((x, y), (x * 8 + y) % 256)
grey.save("grey.png")
smooth(64, 40).save("rgb.png")
few_colours(40, 24).save("few.png")
rgba = few_colours(40, 24).convert("RGBA")
for y in range(24):
    for x in range(40):
        if x < 10 or (x + y) % 9 == 0:
            rgba.putpixel((x, y), (x * 6, y * 10, 200, x % 100))  # alpha below 128
rgba.save("rgba.png")

# GIF and BMP.
indexed(30, 20, 5).save("picture.gif")
indexed(13, 7, 6).save("picture8.bmp")
few_colours(21, 11).save("picture24.bmp")

# A sheet of 4 x 3 tiles of 16 x 16, each tile filled with its number, with
# one pixel at its top-left corner marking it.
sheet = Image.new("P", (64, 48), 0)
sheet.putpalette(palette())
draw = ImageDraw.Draw(sheet)
for t in range(12):
    x, y = t % 4 * 16, t // 4 * 16
    draw.rectangle((x, y, x + 15, y + 15), fill=t + 1)
    sheet.putpixel((x, y), 100 + t)
sheet.save("sheet.png")

for name in ["pillow_odd5x3.pcx", "pillow_odd49.pcx", "palette.png", "palette4.png", "grey.png",
             "rgb.png", "few.png", "rgba.png", "picture.gif", "picture8.bmp", "picture24.bmp",
             "sheet.png"]:
    dump(name)
