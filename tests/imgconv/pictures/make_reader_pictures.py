# Pictures for the readers of TGA, BMP's run-length and bit-field kinds and
# JPEG, encoded by ImageMagick 6.9 (Debian's imagemagick, `convert`) and
# Pillow 9.4 (Debian's python3-pil, run with /usr/bin/python3), each with
# NAME.pillow beside it: what Pillow decodes from it (make_pictures.py's
# layout).
import struct
import subprocess

from PIL import Image, ImageDraw

from make_artist_pictures import dump


def art(width, height, alpha=False):
    """Flat boxes of 40 colours, as pixel art is drawn, with a run-heavy sky."""
    image = Image.new("RGBA", (width, height), (60, 120, 220, 255))
    draw = ImageDraw.Draw(image)
    for i in range(40):
        x, y = i * 7 % width, i * 5 % height
        draw.rectangle((x, y, x + 3, y + 2), fill=((i * 53) % 256, (i * 29) % 256, 255 - i * 6, 255))
    if alpha:
        for y in range(height):
            for x in range(width):
                if (x + y) % 5 == 0:
                    image.putpixel((x, y), (x * 9 % 256, 40, 90, 0))
    return image


def convert(source, target, *options, coder=""):
    subprocess.run(["convert", source, *options, coder + target], check=True)


art(23, 13).convert("RGB").save("art.ppm")
art(23, 13, alpha=True).save("art_alpha.png")
art(23, 13).convert("P", palette=Image.ADAPTIVE, colors=40).save("art_p.png")
art(23, 13).convert("P", palette=Image.ADAPTIVE, colors=12).save("art_p12.png")

# TGA: ImageMagick's uncompressed and RLE kinds, 8-bit colour-mapped,
# greyscale, 24-bit and 32-bit; Pillow's bottom-up RLE 8-bit.
convert("art.ppm", "tga24.tga", "-compress", "None")
convert("art.ppm", "tga24rle.tga", "-compress", "RLE")
convert("art_alpha.png", "tga32rle.tga", "-compress", "RLE")
convert("art_p.png", "tga8.tga", "-type", "Palette", "-compress", "None")
convert("art.ppm", "tga_grey.tga", "-colorspace", "Gray", "-compress", "RLE")
Image.open("art_p.png").save("tga8rle_pillow.tga", compression="tga_rle")

# BMP: RLE8 and RLE4 (ImageMagick's BMP3 writer), 32-bit with bit fields and
# alpha (ImageMagick's default BMP4 for a picture with alpha).
convert("art_p.png", "rle8.bmp", "-type", "Palette", "-compress", "RLE", coder="BMP3:")
convert("art_alpha.png", "fields32.bmp", coder="BMP:")

# JPEG: a colour background and a greyscale one.
convert("art.ppm", "photo.jpg", "-quality", "90")
convert("art.ppm", "photo_grey.jpg", "-colorspace", "Gray", "-quality", "90")
# RLE4: no tool of the system writes it, so it is written here from the
# format's description (runs, an absolute run of odd length, a move, line
# and picture ends). ImageMagick's decoder is the reference, in rle4.magick
# (the layout of NAME.pillow): Pillow 9.4 reads the odd absolute run wrong.
def rle4(width, height, codes, colours):
    table = b"".join(bytes([b, g, r, 0]) for r, g, b in colours)
    data_at = 14 + 40 + len(table)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 2, len(codes), 2835, 2835,
                       len(colours), 0)
    head = b"BM" + struct.pack("<IHHI", data_at + len(codes), 0, 0, data_at)
    return head + info + table + codes


codes = bytes([
    5, 0x12,              # row 0: 1 2 1 2 1
    0, 5, 0x34, 0x56, 0x70, 0,   # absolute: 3 4 5 6 7, padded to a word
    3, 0x88,              # 8 8 8
    0, 0,                 # end of line 0 (13 pixels)
    13, 0xAB,             # row 1: A B A B ...
    0, 0,
    0, 2, 4, 1,           # move 4 right, 1 up: row 2 left colour 0, row 3 from pixel 4
    9, 0x9C,
    0, 0,
    0, 1,                 # end of the picture
])
palette12 = [(i * 21, 255 - i * 20, (i * 77) % 256) for i in range(13)]
with open("rle4.bmp", "wb") as f:
    f.write(rle4(13, 4, codes, palette12))
rgba = subprocess.run(["convert", "rle4.bmp", "-depth", "8", "rgba:-"], capture_output=True,
                      check=True).stdout
with open("rle4.magick", "wb") as f:
    f.write(struct.pack("<HHB", 13, 4, 0) + rgba)

subprocess.run(["rm", "art.ppm", "art_alpha.png", "art_p.png", "art_p12.png"], check=True)

for name in ["tga24.tga", "tga24rle.tga", "tga32rle.tga", "tga8.tga", "tga_grey.tga",
             "tga8rle_pillow.tga", "rle8.bmp", "fields32.bmp", "photo.jpg", "photo_grey.jpg"]:
    dump(name)
