# Aseprite files written from the format's public description (the file
# format notes published with Aseprite itself): no
# Aseprite program is on the system. Beside each, NAME.expected: the frames
# as that description composes them, computed here on its own (u16 W, u16 H,
# u16 frames, then per frame W x H x 4 bytes of RGBA).
import struct
import zlib

NORMAL = 0


def string(text):
    data = text.encode()
    return struct.pack("<H", len(data)) + data


def chunk(kind, data):
    return struct.pack("<IH", len(data) + 6, kind) + data


def layer(name, visible=True, opacity=255, background=False):
    flags = (1 if visible else 0) | (2 if background else 0)
    return chunk(0x2004, struct.pack("<HHHHHHB3x", flags, 0, 0, 0, 0, NORMAL, opacity) + string(name))


def cel(index, x, y, width, height, pixels, compressed=True, opacity=255):
    head = struct.pack("<HhhBHh5x", index, x, y, opacity, 2 if compressed else 0, 0)
    body = struct.pack("<HH", width, height) + (zlib.compress(pixels) if compressed else pixels)
    return chunk(0x2005, head + body)


def linked(index, frame):
    return chunk(0x2005, struct.pack("<HhhBHh5x", index, 0, 0, 255, 1, 0) + struct.pack("<H", frame))


def palette(colours):
    entries = b"".join(struct.pack("<HBBBB", 0, r, g, b, a) for r, g, b, a in colours)
    return chunk(0x2019, struct.pack("<III8x", len(colours), 0, len(colours) - 1) + entries)


def frame(chunks, duration):
    data = b"".join(chunks)
    return struct.pack("<IHHHxxI", len(data) + 16, 0xF1FA, len(chunks), duration, len(chunks)) + data


def sprite(width, height, depth, frames, transparent=0, colours=256, layer_opacity=True):
    body = b"".join(frames)
    header = struct.pack("<IHHHHHIHIIB3xHBBhhHH84x", 128 + len(body), 0xA5E0, len(frames), width,
                         height, depth, 1 if layer_opacity else 0, 100, 0, 0, transparent,
                         colours, 1, 1, 0, 0, 0, 0)
    assert len(header) == 128
    return header + body


def write(name, data, width, height, expected):
    with open(name, "wb") as f:
        f.write(data)
    with open(name.rsplit(".", 1)[0] + ".expected", "wb") as f:
        f.write(struct.pack("<HHH", width, height, len(expected)))
        for pixels in expected:
            f.write(bytes(v for px in pixels for v in px))


# ---- indexed: 16 x 12, 8 colours, transparent index 3; a hidden layer;
# the top layer's holes show the back; frame 1 links the back's cel.
colours = [(0, 0, 0, 255), (200, 30, 30, 255), (30, 200, 30, 255), (255, 0, 255, 255),
           (30, 30, 200, 255), (250, 250, 0, 255), (90, 90, 90, 255), (255, 255, 255, 255)]
W, H, T = 16, 12, 3
back = bytes(T if (x + y) % 7 == 0 else (x // 4 + y // 4) % 3 for y in range(H) for x in range(W))
hidden = bytes([5]) * (W * H)
top = bytes(T if (x + y) % 2 else 4 + (x % 3) for y in range(5) for x in range(6))


def indexed_frame(top_x, top_y):
    canvas = [T] * (W * H)
    for i, v in enumerate(back):
        if v != T:
            canvas[i] = v
    for y in range(5):
        for x in range(6):
            v = top[y * 6 + x]
            cx, cy = top_x + x, top_y + y
            if v != T and 0 <= cx < W and 0 <= cy < H:
                canvas[cy * W + cx] = v
    return [(0, 0, 0, 0) if v == T else colours[v] for v in canvas]


ase = sprite(W, H, 8, [
    frame([palette(colours), layer("back"), layer("hidden", visible=False), layer("top"),
           cel(0, 0, 0, W, H, back, compressed=False), cel(1, 0, 0, W, H, hidden),
           cel(2, 4, 3, 6, 5, top)], 100),
    frame([linked(0, 0), cel(1, 0, 0, W, H, hidden), cel(2, 13, 9, 6, 5, top)], 150),
], transparent=T, colours=len(colours))
write("indexed.aseprite", ase, W, H, [indexed_frame(4, 3), indexed_frame(13, 9)])


# ---- RGBA: 10 x 8, an opaque back, a top layer of opacity 255 with see-through
# pixels, and a layer of opacity 0 that shows nothing.
W, H = 10, 8
rgba_back = [(x * 25, y * 30, 120, 255) for y in range(H) for x in range(W)]
rgba_top = [(250, 240, 10, 0 if (x + y) % 3 == 0 else 255) for y in range(4) for x in range(5)]
expected = list(rgba_back)
for y in range(4):
    for x in range(5):
        px = rgba_top[y * 5 + x]
        if px[3] == 255:
            expected[(y + 2) * W + x + 3] = px
flat = lambda pixels: bytes(v for px in pixels for v in px)
ase = sprite(W, H, 32, [
    frame([layer("back"), layer("top"), layer("faded", opacity=0),
           cel(0, 0, 0, W, H, flat(rgba_back)), cel(1, 3, 2, 5, 4, flat(rgba_top)),
           cel(2, 0, 0, W, H, flat([(255, 0, 0, 255)] * (W * H)))], 100),
])
write("rgba.aseprite", ase, W, H, [expected])


# ---- greyscale: 8 x 4, value and alpha a pixel; alpha 0 on the left column.
W, H = 8, 4
grey = [(x * 30 + y, 0 if x == 0 else 255) for y in range(H) for x in range(W)]
ase = sprite(W, H, 16, [frame([layer("grey"), cel(0, 0, 0, W, H, bytes(v for px in grey for v in px))], 100)])
write("grey.aseprite", ase, W, H, [[(v, v, v, a) if a else (0, 0, 0, 0) for v, a in grey]])
