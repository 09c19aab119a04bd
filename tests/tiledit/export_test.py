"""tiledit --export, checked with readers that owe nothing to it.

The pictures are read with Pillow, the TMX map with Python's XML parser and
the TMJ map with its JSON parser, each against the fields the TMX/TMJ format
documents. The map picture is also compared with the editor's own map view
in a screenshot of a headless run.

Usage: export_test.py TILEDIT [unittest arguments]
"""

import json
import os
import random
import struct
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

from PIL import Image

TILEDIT = None
GRID = 200


def map_bytes(width, height, tiles, cells, tile_width, tile_height):
    """A .VKM file: header, tiles as image blocks, 200 x 200 cells by column."""
    out = struct.pack("<6h", 1234, len(tiles), width, height, tile_width, tile_height)
    for pixels in tiles:
        out += struct.pack("<2h", tile_width, tile_height) + bytes(pixels)
    grid = bytearray(GRID * GRID)
    for (column, row), tile in cells.items():
        grid[column * GRID + row] = tile
    return out + bytes(grid)


class Map:
    """A made-up map: every tile a pattern of its own, cells from a seed."""

    def __init__(self, width, height, tile_width, tile_height, tile_count, seed=1):
        rng = random.Random(seed)
        self.width, self.height = width, height
        self.tile_width, self.tile_height = tile_width, tile_height
        self.tiles = [[(t * 37 + i * 11) % 256 for i in range(tile_width * tile_height)]
                      for t in range(tile_count)]
        self.cells = {(c, r): rng.randrange(tile_count) for c in range(width) for r in range(height)}

    def bytes(self):
        return map_bytes(self.width, self.height, self.tiles, self.cells,
                         self.tile_width, self.tile_height)

    def pixel(self, x, y):
        tile = self.cells[(x // self.tile_width, y // self.tile_height)]
        return self.tiles[tile][(y % self.tile_height) * self.tile_width + x % self.tile_width]


class FolderTest(unittest.TestCase):
    """A test in a scratch folder of its own, with its files read and written by name."""

    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.dir = self.folder.name

    def tearDown(self):
        self.folder.cleanup()

    def path(self, name):
        return os.path.join(self.dir, name)

    def write(self, name, data):
        with open(self.path(name), "wb") as f:
            f.write(data)

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()


class ExportTest(FolderTest):
    def run_tiledit(self, *arguments, environment=None, answers=""):
        env = dict(os.environ, VEK2_VIDEO="headless")
        env.update(environment or {})
        return subprocess.run([TILEDIT, *arguments], cwd=self.dir, env=env, input=answers,
                              capture_output=True, text=True, timeout=120)

    def export(self, *arguments, status=0):
        run = self.run_tiledit("--export", *arguments)
        self.assertEqual(run.returncode, status, run.stdout + run.stderr)
        return run.stdout

    def assert_tiles_in_picture(self, picture, game_map, columns):
        for tile, pixels in enumerate(game_map.tiles):
            left = tile % columns * game_map.tile_width
            top = tile // columns * game_map.tile_height
            box = (left, top, left + game_map.tile_width, top + game_map.tile_height)
            self.assertEqual(list(picture.crop(box).getdata()), pixels, f"tile {tile}")

    def test_png_is_the_whole_map_in_the_palette_given(self):
        game_map = Map(7, 5, 3, 4, tile_count=6)
        self.write("LEVEL.VKM", game_map.bytes())
        palette = bytes((i * 7 + 64 * (i % 2)) % 256 for i in range(768))  # bit 6 set in some
        self.write("NIGHT.PAL", palette)
        said = self.export("LEVEL", "level.png", "NIGHT")
        self.assertIn("level.png (21 x 20 pixels)", said)
        with Image.open(self.path("level.png")) as picture:
            self.assertEqual(picture.format, "PNG")
            self.assertEqual(picture.mode, "P")
            self.assertEqual(picture.size, (21, 20))
            expected = [game_map.pixel(x, y) for y in range(20) for x in range(21)]
            self.assertEqual(list(picture.getdata()), expected)
            # The DAC keeps six bits of each value and shows v as (v * 255 + 31) / 63.
            shown = [((v & 63) * 255 + 31) // 63 for v in palette]
            self.assertEqual(picture.getpalette()[:768], shown)

    def test_png_matches_the_editors_map_view(self):
        game_map = Map(12, 14, 16, 16, tile_count=5, seed=7)
        self.write("VIEW.VKM", game_map.bytes())
        self.write("script.txt", b"move 250 120\nsnap view.png\nidle 1\n")
        run = self.run_tiledit("VIEW", environment={"VEK2_SCRIPT": "script.txt"})
        self.assertEqual(run.returncode, 0, run.stdout)
        self.export("VIEW", "view-map.png")
        with Image.open(self.path("view.png")) as screen, \
                Image.open(self.path("view-map.png")) as exported:
            self.assertEqual(exported.size, (12 * 16, 14 * 16))
            self.assertEqual(exported.getpalette()[:768], screen.getpalette()[:768])
            # The map view is (0, 0) to (149, 179); the scroll text sits at its corner.
            view = (0, 12, 150, 180)
            self.assertEqual(list(exported.crop(view).getdata()), list(screen.crop(view).getdata()))

    def test_csv_is_the_cells_a_row_a_line(self):
        game_map = Map(5, 3, 2, 2, tile_count=4)
        self.write("CELLS.VKM", game_map.bytes())
        self.export("CELLS", "cells.csv")
        with open(self.path("cells.csv"), newline="") as f:
            text = f.read()
        lines = text.split("\n")
        self.assertEqual(lines[-1], "")  # every row ends with a line end
        rows = [[int(v) for v in line.split(",")] for line in lines[:-1]]
        self.assertEqual(rows, [[game_map.cells[(c, r)] for c in range(5)] for r in range(3)])

    def check_tileset_picture(self, name, game_map, columns, width, height):
        with Image.open(self.path(name)) as tileset:
            self.assertEqual(tileset.size, (width, height))
            self.assertEqual(tileset.mode, "P")
            self.assertEqual(tileset.getpalette()[:3 * 4], [0, 0, 0, 0, 0, 170, 0, 170, 0, 0, 170, 170])
            self.assert_tiles_in_picture(tileset, game_map, columns)

    def test_tmx_is_an_orthogonal_map_with_one_csv_layer_and_its_tileset(self):
        game_map = Map(9, 4, 5, 6, tile_count=20, seed=3)  # two rows in the tileset
        self.write("WORLD.VKM", game_map.bytes())
        said = self.export("WORLD", "world.tmx")
        self.assertIn("world-tiles.png", said)
        root = ElementTree.parse(self.path("world.tmx")).getroot()
        self.assertEqual(root.tag, "map")
        for attribute, value in [("orientation", "orthogonal"), ("renderorder", "right-down"),
                                 ("width", "9"), ("height", "4"), ("tilewidth", "5"),
                                 ("tileheight", "6"), ("infinite", "0")]:
            self.assertEqual(root.get(attribute), value, attribute)
        tilesets = root.findall("tileset")
        self.assertEqual(len(tilesets), 1)
        tileset = tilesets[0]
        for attribute, value in [("firstgid", "1"), ("tilewidth", "5"), ("tileheight", "6"),
                                 ("tilecount", "20"), ("columns", "10")]:
            self.assertEqual(tileset.get(attribute), value, attribute)
        image = tileset.find("image")
        self.assertEqual(image.get("source"), "world-tiles.png")
        self.assertEqual((image.get("width"), image.get("height")), ("50", "12"))
        self.check_tileset_picture("world-tiles.png", game_map, 10, 50, 12)
        layers = root.findall("layer")
        self.assertEqual(len(layers), 1)
        self.assertEqual((layers[0].get("width"), layers[0].get("height")), ("9", "4"))
        data = layers[0].find("data")
        self.assertEqual(data.get("encoding"), "csv")
        self.assertIsNone(data.get("compression"))
        ids = [int(v) for v in data.text.replace("\n", "").split(",")]
        self.assertEqual(ids, [game_map.cells[(c, r)] + 1 for r in range(4) for c in range(9)])

    def test_tmj_holds_the_same_map_as_json(self):
        game_map = Map(6, 3, 4, 4, tile_count=3, seed=5)
        self.write("WORLD.VKM", game_map.bytes())
        self.export("WORLD", "World.TMJ")
        with open(self.path("World.TMJ")) as f:
            document = json.load(f)
        for field, value in [("type", "map"), ("orientation", "orthogonal"),
                             ("renderorder", "right-down"), ("width", 6), ("height", 3),
                             ("tilewidth", 4), ("tileheight", 4), ("infinite", False)]:
            self.assertEqual(document[field], value, field)
        self.assertIsInstance(document["version"], str)
        self.assertEqual(len(document["layers"]), 1)
        layer = document["layers"][0]
        self.assertEqual((layer["type"], layer["width"], layer["height"]), ("tilelayer", 6, 3))
        self.assertEqual(layer.get("encoding", "csv"), "csv")
        self.assertEqual(layer["data"], [game_map.cells[(c, r)] + 1 for r in range(3) for c in range(6)])
        self.assertEqual(len(document["tilesets"]), 1)
        tileset = document["tilesets"][0]
        for field, value in [("firstgid", 1), ("tilewidth", 4), ("tileheight", 4),
                             ("tilecount", 3), ("columns", 3), ("image", "World-tiles.png"),
                             ("imagewidth", 12), ("imageheight", 4)]:
            self.assertEqual(tileset[field], value, field)
        self.check_tileset_picture("World-tiles.png", game_map, 3, 12, 4)

    def test_the_tileset_picture_holds_exactly_the_tiles_so_tiled_keeps_the_count(self):
        # Tiled counts a tileset's tiles from its picture: a last row left
        # short would come back from it as extra tiles.
        for count, columns in [(1, 1), (7, 7), (16, 16), (17, 1), (20, 10), (24, 12), (256, 16)]:
            with self.subTest(count=count):
                self.write("SET.VKM", Map(3, 2, 3, 2, tile_count=count).bytes())
                self.export("SET", "set.tmx")
                tileset = ElementTree.parse(self.path("set.tmx")).getroot().find("tileset")
                self.assertEqual((tileset.get("tilecount"), tileset.get("columns")),
                                 (str(count), str(columns)))
                with Image.open(self.path("set-tiles.png")) as picture:
                    self.assertEqual(picture.size, (columns * 3, count // columns * 2))
                resaved = self.tiled_resave("set.tmx", "resaved.tmx")
                tileset = ElementTree.parse(resaved).getroot().find("tileset")
                self.assertEqual(tileset.get("tilecount"), str(count))

    def test_tiled_draws_the_exported_maps_as_the_map_picture(self):
        # tmxrasterizer, Tiled's own renderer, draws the TMX and TMJ maps
        # with their tileset pictures; the result is --export's PNG.
        for width, height, size, count in [(9, 4, (5, 6), 20), (6, 7, (3, 3), 17), (20, 13, (4, 2), 256)]:
            game_map = Map(width, height, size[0], size[1], tile_count=count, seed=count)
            self.write("DRAWN.VKM", game_map.bytes())
            self.export("DRAWN", "drawn.png")
            with Image.open(self.path("drawn.png")) as picture:
                expected = list(picture.convert("RGB").getdata())
            for out in ["drawn.tmx", "drawn.tmj"]:
                with self.subTest(count=count, out=out):
                    self.export("DRAWN", out)
                    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.dir)
                    run = subprocess.run(["tmxrasterizer", out, "tiled.png"], cwd=self.dir, env=env,
                                         capture_output=True, text=True, timeout=120)
                    self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
                    with Image.open(self.path("tiled.png")) as drawn:
                        self.assertEqual(drawn.size, (width * size[0], height * size[1]))
                        self.assertEqual(list(drawn.convert("RGB").getdata()), expected)

    def tiled_resave(self, name, out, format="tmx"):
        """The map loaded and saved again by Debian's Tiled, headless."""
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=self.dir)
        run = subprocess.run(["tiled", "--export-map", format, name, out], cwd=self.dir, env=env,
                             capture_output=True, text=True, timeout=120)
        self.assertEqual(run.returncode, 0, run.stdout + run.stderr)
        return self.path(out)

    def test_the_largest_map_the_editor_makes(self):
        game_map = Map(200, 200, 26, 28, tile_count=256, seed=9)
        self.write("BIG.VKM", game_map.bytes())
        self.export("BIG", "big.png")
        with Image.open(self.path("big.png")) as picture:
            self.assertEqual(picture.size, (5200, 5600))
            for x, y in [(0, 0), (5199, 5599), (2600, 2801), (25, 27), (26, 28)]:
                self.assertEqual(picture.getpixel((x, y)), game_map.pixel(x, y), (x, y))

    def test_failures_and_wrong_arguments(self):
        self.write("GOOD.VKM", Map(2, 2, 2, 2, tile_count=1).bytes())
        self.write("BAD.VKM", b"\x00\x00\x01\x00")
        self.write("SHORT.PAL", bytes(100))
        cases = [
            ("no output", ["GOOD"], 2, "Syntax: TILEDIT --export"),
            ("four arguments", ["GOOD", "a.png", "P", "Q"], 2, "Syntax: TILEDIT --export"),
            ("missing map", ["NONE", "a.png"], 1, "File NONE.VKM doesn't exist."),
            ("not a map", ["BAD", "a.png"], 1, "File BAD.VKM is not a valid map."),
            ("unknown format", ["GOOD", "a.bmp"], 1, "must end in .png, .csv, .tmx or .tmj"),
            ("no extension", ["GOOD", "png"], 1, "must end in .png, .csv, .tmx or .tmj"),
            ("missing palette", ["GOOD", "a.png", "NIGHT"], 1, "File NIGHT doesn't exist."),
            ("short palette", ["GOOD", "a.png", "SHORT"], 1, "SHORT.PAL is not a palette file"),
            ("folder missing", ["GOOD", "no/such/a.png"], 1, "Unable to write no/such/a.png: "),
        ]
        for name, arguments, status, says in cases:
            with self.subTest(name):
                said = self.export(*arguments, status=status)
                self.assertIn(says, said)
        self.assertFalse(os.path.exists(self.path("a.png")))

    def test_a_failed_write_keeps_the_old_files(self):
        self.write("GOOD.VKM", Map(3, 3, 2, 2, tile_count=2).bytes())
        for out, files in [("old.png", ["old.png"]), ("old.csv", ["old.csv"]),
                           ("old.tmx", ["old.tmx", "old-tiles.png"])]:
            with self.subTest(out):
                # Old files of the kinds written, which alone they may replace.
                old = {name: (b"\x89PNG\r\n\x1a\n" if name.endswith(".png") else b"") + b"the old file"
                       for name in files}
                for name in files:
                    self.write(name, old[name])
                before = sorted(os.listdir(self.dir))
                run = self.run_tiledit("--export", "GOOD", out,
                                       environment={"VEK2_FAIL_WRITE": "1"})
                self.assertEqual(run.returncode, 1, run.stdout)
                self.assertIn(f"Unable to write {files[-1]}: ", run.stdout)  # the first to fail
                for name in files:
                    self.assertEqual(self.read(name), old[name], name)
                self.assertEqual(sorted(os.listdir(self.dir)), before)  # no temporary left


if __name__ == "__main__":
    TILEDIT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
