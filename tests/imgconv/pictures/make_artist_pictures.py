# Pictures of the kinds artists hand IMGCONV: transparency not at index 0,
# a colour key, animations. Encoded by Pillow 9.4 (Debian's python3-pil, run
# with /usr/bin/python3) and ImageMagick 6.9 (Debian's imagemagick, `convert`).
import subprocess

from PIL import Image, ImageDraw, ImageSequence

from pillow_dump import dump


def strip(frames, name):
    """The frames side by side, left to right, as one RGBA PNG."""
    width, height = frames[0].size
    out = Image.new("RGBA", (width * len(frames), height))
    for i, frame in enumerate(frames):
        out.paste(frame.convert("RGBA"), (i * width, 0))
    out.save(name)


def sprite_palette(count):
    colours = [0, 0, 0, 255, 0, 0]  # 0 opaque black, 1 red
    for i in range(2, count):
        colours += [(i * 37) % 256, (i * 91) % 256, 255 - i * 3]
    return colours


def sprite(width, height, background):
    """A palette sprite: a ring of colours 2.. on the background index, with
    opaque black (index 0) eyes."""
    image = Image.new("P", (width, height), background)
    image.putpalette(sprite_palette(16))
    draw = ImageDraw.Draw(image)
    for i in range(4):
        draw.ellipse((i, i, width - 1 - i, height - 1 - i), outline=2 + i * 3)
    image.putpixel((width // 3, height // 3), 0)
    image.putpixel((2 * width // 3, height // 3), 0)
    return image


def main():
    # GIF and PNG whose transparent entry is 1 (red) and 5: opaque black at 0.
    sprite(12, 10, 1).save("trans1.gif", transparency=1)
    sprite(9, 9, 5).save("trns5.png", transparency=5)

    # A true-colour sprite drawn on a magenta key, with opaque black in it.
    keyed = Image.new("RGB", (10, 8), (255, 0, 255))
    draw = ImageDraw.Draw(keyed)
    draw.rectangle((2, 1, 7, 6), fill=(40, 160, 60))
    draw.point([(3, 3), (6, 3)], fill=(0, 0, 0))
    keyed.save("keyed.png")

    # A 33-frame animated GIF by ImageMagick: a box moving over a still background,
    # frames of different disposal and offsets, and one GIF of 3 frames of
    # background disposal on a transparent screen.
    frames = []
    for f in range(33):
        frame = Image.new("RGB", (40, 30), (20, 20, 80))
        ImageDraw.Draw(frame).rectangle((f, 5 + f % 7, f + 6, 12 + f % 7), fill=(250, 200 - f * 5, 30))
        frames.append(frame)
    for f, frame in enumerate(frames):
        frame.save("frame%02d.ppm" % f)
    subprocess.run(["convert", "-delay", "7", "-loop", "0"] + ["frame%02d.ppm" % f for f in range(33)]
                   + ["-layers", "Optimize", "moving.gif"], check=True)
    subprocess.run(["rm"] + ["frame%02d.ppm" % f for f in range(33)], check=True)
    subprocess.run(["convert", "moving.gif", "-coalesce", "+append", "-define",
                    "png:exclude-chunks=date,time", "moving_coalesced.png"], check=True)

    # Disposal to the background and to the previous frame, on a transparent
    # screen: ImageMagick's GIF, and its own -coalesce as the reference.
    pieces = []
    for f, (x, y, colour) in enumerate([(0, 0, "red"), (4, 2, "blue"), (8, 4, "lime"), (2, 6, "yellow")]):
        piece = Image.new("RGBA", (6, 5), (0, 0, 0, 0))
        ImageDraw.Draw(piece).rectangle((1, 0, 5, 3), fill=colour)
        piece.save("piece%d.png" % f)
        pieces.append("piece%d.png" % f)
    subprocess.run(["convert", "-size", "16x12", "xc:none", "-delay", "10",
                    "-dispose", "None", "-page", "+0+0", pieces[0],
                    "-dispose", "Background", "-page", "+4+2", pieces[1],
                    "-dispose", "Previous", "-page", "+8+4", pieces[2],
                    "-dispose", "None", "-page", "+2+6", pieces[3],
                    "disposal.gif"], check=True)
    subprocess.run(["convert", "disposal.gif", "-coalesce", "+append",
                    "-define", "png:exclude-chunks=date,time", "disposal_coalesced.png"],
                   check=True)
    subprocess.run(["rm"] + pieces, check=True)

    # An APNG by Pillow: frames of other sizes and offsets are not in its
    # encoder, so the frames are whole, with alpha, blended over the previous one.
    apng = []
    for f in range(4):
        frame = Image.new("RGBA", (12, 8), (0, 0, 0, 0))
        ImageDraw.Draw(frame).rectangle((f * 2, 1, f * 2 + 3, 6), fill=(200, 40 * f, 90, 255))
        apng.append(frame)
    apng[0].save("moving.png", save_all=True, append_images=apng[1:], duration=[100, 50, 120, 80],
                 loop=0, blend=1, disposal=[0, 2, 1, 0])
    strip([frame.copy() for frame in ImageSequence.Iterator(Image.open("moving.png"))],
          "moving_png_pillow.png")

    for name in ["trans1.gif", "trns5.png", "keyed.png"]:
        dump(name)


if __name__ == "__main__":
    main()
