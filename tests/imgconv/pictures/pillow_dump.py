# NAME.pillow beside a picture: what Pillow decodes it to, for the tests to
# compare IMGCONV with (u16 width, u16 height, u8 1 for a palette picture,
# the RGBA pixels, then for a palette picture its indices and 768 colour
# bytes).
import struct

from PIL import Image


def dump(name):
    image = Image.open(name)
    image.load()
    with open(name.rsplit(".", 1)[0] + ".pillow", "wb") as out:
        is_p = image.mode == "P"
        out.write(struct.pack("<HHB", image.width, image.height, 1 if is_p else 0))
        out.write(image.convert("RGBA").tobytes())
        if is_p:
            out.write(image.tobytes())
            out.write(bytes((image.getpalette() + [0] * 768)[:768]))
