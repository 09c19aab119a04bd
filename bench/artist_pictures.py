#!/usr/bin/env python3
"""Pictures for IMGCONV's artist benchmarks, made with Pillow and ImageMagick:

    artist_pictures.py FOLDER

s01.png .. s20.png: 20 sprites of 32 x 32, shaded balls and boxes of their
own hues on a transparent background (60 to 90 colours each at 6 bits a value,
far more than 256 together); walk.gif: 33 frames of 64 x 48, a figure walking over a
still backdrop, cut by ImageMagick's -layers Optimize to the parts that move.
"""
import colorsys
import os
import subprocess
import sys

from PIL import Image, ImageDraw


def sprite(n):
    """A ball (odd n) or a box lit from the top left, shaded pixel by pixel."""
    image = Image.new("RGBA", (32, 32), (0, 0, 0, 0))
    hue = n / 20
    for y in range(32):
        for x in range(32):
            dx, dy = x - 15.5, y - 15.5
            inside = dx * dx + dy * dy < 14.5 * 14.5 if n % 2 else max(abs(dx), abs(dy)) < 13
            if not inside:
                continue
            light = 0.2 + 0.65 * max(0.0, 1 - ((x - 10) ** 2 + (y - 10) ** 2) ** 0.5 / 26)
            red, green, blue = colorsys.hls_to_rgb(hue, light, 0.85)
            image.putpixel((x, y), (int(red * 255), int(green * 255), int(blue * 255), 255))
    ImageDraw.Draw(image).point([(12, 12), (19, 12)], fill=(0, 0, 0, 255))
    return image


def walk(folder):
    names = []
    for f in range(33):
        frame = Image.new("RGB", (64, 48), (40, 90, 160))
        draw = ImageDraw.Draw(frame)
        draw.rectangle((0, 38, 63, 47), fill=(70, 140, 60))
        for x in range(0, 64, 9):
            draw.rectangle((x, 34, x + 3, 37), fill=(90, 160, 80))
        x = 2 + f * 3 // 2
        step = (f % 6) - 3
        draw.ellipse((x + 3, 10, x + 11, 18), fill=(250, 210, 170))
        draw.rectangle((x + 4, 18, x + 10, 28), fill=(200, 40, 40))
        draw.line((x + 6, 28, x + 6 + step, 37), fill=(30, 30, 90), width=2)
        draw.line((x + 8, 28, x + 8 - step, 37), fill=(30, 30, 90), width=2)
        name = os.path.join(folder, "walk%02d.ppm" % f)
        frame.save(name)
        names.append(name)
    subprocess.run(["/usr/bin/convert", "-delay", "8", "-loop", "0", *names, "-layers", "Optimize",
                    os.path.join(folder, "walk.gif")], check=True)
    for name in names:
        os.remove(name)


def main():
    folder = sys.argv[1]
    for n in range(20):
        sprite(n).save(os.path.join(folder, "s%02d.png" % (n + 1)))
    walk(folder)


if __name__ == "__main__":
    main()
