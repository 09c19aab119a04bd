"""tiledit --resize and --import, run as a user runs them.

Maps are made up as .VKM bytes (export_test's Map), and --import is checked
against Debian's Tiled: maps it saved itself come back as the map they were.

Usage: map_commands_test.py TILEDIT [unittest arguments]
"""

import base64
import os
import shutil
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from export_test import GRID, FolderTest, Map  # noqa: E402

TILEDIT = None
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures", "tiled")


def header(data):
    """The five words after the magic number."""
    return struct.unpack_from("<5h", data, 2)


def cell_grid(data, tile_count, tile_width, tile_height):
    start = 12 + tile_count * (tile_width * tile_height + 4)
    return data[start:start + GRID * GRID]


class CommandTest(FolderTest):
    def tiledit(self, *arguments, status=0):
        env = dict(os.environ, VEK2_VIDEO="headless")
        run = subprocess.run([TILEDIT, *arguments], cwd=self.dir, env=env, capture_output=True,
                             text=True, timeout=120)
        self.assertEqual(run.returncode, status, run.stdout + run.stderr)
        return run.stdout


class ResizeTest(CommandTest):
    def test_the_cells_move_with_the_anchor_and_the_rest_stays_as_it_was(self):
        game_map = Map(20, 15, 4, 4, tile_count=6, seed=2)
        for anchor, size, (dx, dy) in [(None, (30, 10), (0, 0)), ("top-left", (5, 5), (0, 0)),
                                       ("bottom-right", (26, 17), (6, 2)),
                                       ("centre", (25, 10), (2, -2)), ("top", (14, 15), (-3, 0))]:
            with self.subTest(anchor=anchor, size=size):
                before = game_map.bytes()
                self.write("LEVEL.VKM", before)
                arguments = ["--resize", "LEVEL", "%dx%d" % size] + (["--anchor", anchor] if anchor else [])
                said = self.tiledit(*arguments)
                self.assertIn("Resized LEVEL.VKM from 20 x 15 to %d x %d cells." % size, said)
                after = self.read("LEVEL.VKM")
                self.assertEqual(header(after), (6, size[0], size[1], 4, 4))
                self.assertEqual(after[12:12 + 6 * 20], before[12:12 + 6 * 20])  # the tiles
                old, new = cell_grid(before, 6, 4, 4), cell_grid(after, 6, 4, 4)
                for column in range(GRID):
                    for row in range(GRID):
                        source = (column - dx, row - dy)
                        inside = 0 <= source[0] < GRID and 0 <= source[1] < GRID
                        expected = old[source[0] * GRID + source[1]] if inside else 0
                        if new[column * GRID + row] != expected:
                            self.fail("cell (%d, %d)" % (column, row))

    def test_shrunk_and_grown_again_is_the_same_file(self):
        original = Map(20, 15, 3, 2, tile_count=4, seed=8).bytes()
        self.write("ROOM.VKM", original)
        self.tiledit("--resize", "ROOM", "7x3")
        self.tiledit("--resize", "ROOM.VKM", "20x15")
        self.assertEqual(self.read("ROOM.VKM"), original)

    def test_refusals_leave_the_map_as_it_was(self):
        original = Map(4, 4, 2, 2, tile_count=2).bytes()
        self.write("ROOM.VKM", original)
        for arguments, status, says in [
                (["ROOM"], 2, "Syntax: TILEDIT --resize"),
                (["ROOM", "5x5", "--anchor"], 2, "Syntax: TILEDIT --resize"),
                (["ROOM", "5x5", "--side", "top"], 2, "Syntax: TILEDIT --resize"),
                (["ROOM", "0x5"], 1, "each 1 to 200: 0x5"),
                (["ROOM", "201x5"], 1, "each 1 to 200: 201x5"),
                (["ROOM", "5x5", "--anchor", "middle"], 1, "Unknown anchor middle"),
                (["NONE", "5x5"], 1, "File NONE.VKM doesn't exist."),
        ]:
            with self.subTest(arguments=arguments):
                self.assertIn(says, self.tiledit("--resize", *arguments, status=status))
                self.assertEqual(self.read("ROOM.VKM"), original)


def tiled(folder, *arguments):
    """Debian's Tiled, headless: --export-map FORMAT IN OUT."""
    runtime = os.path.join(folder, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=runtime)
    run = subprocess.run(["tiled", *arguments], cwd=folder, env=env, capture_output=True, text=True,
                         timeout=120)
    if run.returncode != 0:
        raise AssertionError("tiled failed: " + run.stdout + run.stderr)


# Maps from 1 x 1 to 200 x 200 cells, tiles from 1 x 1 to 26 x 28, up to 256.
ROUND_TRIP_MAPS = [(1, 1, 1, 1, 1), (3, 2, 5, 7, 3), (20, 15, 16, 16, 20), (17, 9, 8, 8, 17),
                   (40, 30, 26, 28, 64), (200, 200, 4, 4, 256), (200, 1, 1, 28, 2), (1, 200, 26, 1, 7),
                   (64, 48, 12, 10, 255),
                   (20, 15, 26, 28, 251)]  # 251 tiles: one column 7028 pixels tall


class ImportTest(CommandTest):
    def test_an_exported_map_comes_back_the_same_directly_and_through_tiled(self):
        for width, height, tile_width, tile_height, count in ROUND_TRIP_MAPS:
            game_map = Map(width, height, tile_width, tile_height, tile_count=count, seed=width + count)
            original = game_map.bytes()
            self.write("ORIGINAL.VKM", original)
            for out, resave in [("map.tmx", None), ("map.tmj", None), ("map.tmx", "tmx"),
                                ("map.tmj", "json")]:
                with self.subTest(size=(width, height, tile_width, tile_height, count), out=out,
                                  tiled=resave):
                    self.tiledit("--export", "ORIGINAL", out)
                    source = out
                    if resave:
                        source = "resaved." + ("tmx" if resave == "tmx" else "tmj")
                        tiled(self.dir, "--export-map", resave, out, source)
                    said = self.tiledit("--import", source, "BACK")
                    self.assertIn("Imported %s as BACK.VKM: %d x %d cells, %d tiles" %
                                  (source, width, height, count), said)
                    self.assertEqual(self.read("BACK.VKM"), original)
                    # The picture's colours are the default palette the export drew with.
                    self.assertEqual(len(self.read("BACK.PAL")), 768)

    def test_a_palette_given_keeps_the_tiles_and_the_palette_file(self):
        game_map = Map(6, 5, 4, 3, tile_count=9, seed=4)
        palette = bytes((i * 5) % 64 for i in range(768))  # every colour a value of its own
        self.write("NIGHT.PAL", palette)
        self.write("ORIGINAL.VKM", game_map.bytes())
        self.tiledit("--export", "ORIGINAL", "night.tmx", "NIGHT")
        said = self.tiledit("--import", "night.tmx", "BACK", "NIGHT")
        self.assertIn("indices kept", said)
        self.assertEqual(self.read("BACK.VKM"), game_map.bytes())
        self.assertFalse(os.path.exists(self.path("BACK.PAL")))
        self.assertEqual(self.read("NIGHT.PAL"), palette)


FOREST_IDS = [(5 * c + 3 * r) % 13 for r in range(4) for c in range(6)]  # the "ground" layer


def forest_tmx(data='<data encoding="csv">%s</data>' % ",".join(map(str, FOREST_IDS)),
               tileset='<tileset firstgid="1" source="forest.tsx"/>', size=(6, 4),
               attributes='orientation="orthogonal" infinite="0"', tile=(5, 3), layers=""):
    """A TMX map on the forest tileset, its parts replaceable."""
    return ('<?xml version="1.0"?>\n<map version="1.8" %s width="%d" height="%d" tilewidth="%d" '
            'tileheight="%d">\n %s\n <layer id="1" name="ground" width="%d" height="%d">\n  %s\n'
            ' </layer>\n%s</map>\n' % (attributes, size[0], size[1], tile[0], tile[1], tileset,
                                         size[0], size[1], data, layers))


def forest_tileset(numbers):
    """The forest tileset embedded, tile count, columns, margin and spacing as given."""
    return ('<tileset firstgid="1" name="forest" tilewidth="5" tileheight="3" %s>'
            '<image source="forest.png" width="27" height="15"/></tileset>' % numbers)


class FixtureTest(CommandTest):
    def setUp(self):
        super().setUp()
        for name in os.listdir(FIXTURES):
            shutil.copy(os.path.join(FIXTURES, name), self.path(name))

    def check_forest(self, name, ids=FOREST_IDS, firstgid=1):
        """The forest map as it should come back: tile t is colour t + 1, its
        margin and spacing colour 200 nowhere, id - firstgid the tile."""
        said = self.tiledit("--import", name, "FOREST")
        data = self.read("FOREST.VKM")
        self.assertEqual(header(data), (12, 6, 4, 5, 3))
        for t in range(12):
            record = data[12 + t * 19:12 + (t + 1) * 19]
            self.assertEqual(record, struct.pack("<2h", 5, 3) + bytes([t + 1] * 15), "tile %d" % t)
        cells = cell_grid(data, 12, 5, 3)
        for i, gid in enumerate(ids):
            column, row = i % 6, i // 6
            self.assertEqual(cells[column * GRID + row], max(gid - firstgid, 0) if gid else 0, (column, row))
        palette = self.read("FOREST.PAL")
        self.assertEqual(palette[3 * 7:3 * 8], bytes([(7 * 63 + 127) // 255, (248 * 63 + 127) // 255,
                                                      (3 * 63 + 127) // 255]))
        return said

    def test_maps_saved_by_tiled_come_back_as_they_were(self):
        for name in ["room-tiled.tmx", "room-tiled.tmj"]:
            with self.subTest(name):
                self.tiledit("--import", name, "BACK")
                self.assertEqual(self.read("BACK.VKM"), self.read("ROOM.VKM"))

    def test_maps_saved_as_other_editors_write_them_come_back_the_same(self):
        bom = b"\xef\xbb\xbf"
        declared = b'<!DOCTYPE map [\n<!ELEMENT map ANY>\n<!ENTITY a "b">\n]>\n<map'
        for how, name, change in [
                ("a byte order mark", "room-tiled.tmx", lambda text: bom + text),
                ("a byte order mark", "room-tiled.tmj", lambda text: bom + text),
                ("CR LF line ends", "room-tiled.tmx", lambda text: text.replace(b"\n", b"\r\n")),
                ("CR LF line ends", "room-tiled.tmj", lambda text: text.replace(b"\n", b"\r\n")),
                ("a document type with declarations", "room-tiled.tmx",
                 lambda text: text.replace(b"<map", declared, 1)),
        ]:
            with self.subTest(how, name=name):
                self.write("other." + name[-3:], change(self.read(name)))
                self.tiledit("--import", "other." + name[-3:], "BACK")
                self.assertEqual(self.read("BACK.VKM"), self.read("ROOM.VKM"))

    def test_an_external_tileset_with_margin_and_spacing(self):
        self.write("forest-tsj.tmj", self.read("forest-tiled.tmj").replace(b"forest.tsx", b"forest.tsj"))
        for name in ["forest-tiled.tmx", "forest-tiled.tmj", "forest-tsj-tiled.tmx", "forest-tsj.tmj"]:
            with self.subTest(name):
                said = self.check_forest(name)
                self.assertIn('Layer "trees" left out: only the first tile layer is imported.', said)
                self.assertIn('Layer "spawns" left out', said)
                self.assertIn("3 empty cells became tile 0.", said)

    def test_the_layer_data_in_every_encoding_tiled_writes_uncompressed(self):
        raw = struct.pack("<24I", *FOREST_IDS)
        tiles = "".join('<tile gid="%d"/>' % gid if gid else "<tile/>" for gid in FOREST_IDS)
        embedded = ('<tileset firstgid="5" name="forest" tilewidth="5" tileheight="3" spacing="1" '
                    'margin="2" tilecount="12" columns="4"><image source="forest.png" width="27" '
                    'height="15"/></tileset>')
        shifted = [gid + 4 if gid else 0 for gid in FOREST_IDS]
        for name, text, ids, firstgid in [
                ("base64", forest_tmx('<data encoding="base64">\n   %s\n  </data>' %
                                      base64.b64encode(raw).decode()), FOREST_IDS, 1),
                ("xml", forest_tmx("<data>%s</data>" % tiles), FOREST_IDS, 1),
                ("embedded from id 5", forest_tmx('<data encoding="csv">%s</data>' %
                                                  ",".join(map(str, shifted)), tileset=embedded), shifted, 5),
        ]:
            with self.subTest(name):
                self.write("hand.tmx", text.encode())
                self.check_forest("hand.tmx", ids, firstgid)

    def test_maps_it_cant_take_are_refused_with_the_reason(self):
        flipped = list(FOREST_IDS)
        flipped[7] |= 0x80000000
        big = forest_tmx(size=(201, 1), data='<data encoding="csv">%s</data>' % ",".join(["1"] * 201))
        cases = [
            ("isometric", forest_tmx(attributes='orientation="isometric" infinite="0"'), "isometric"),
            ("infinite", forest_tmx(attributes='orientation="orthogonal" infinite="1"'), "infinite map"),
            ("too wide", big, "201 x 1 cells"),
            ("tiles too large", forest_tmx(tile=(27, 3)), "27 x 3 pixels"),
            ("tileset of another size", forest_tmx(tile=(4, 3)), "all of one size"),
            ("flipped", forest_tmx('<data encoding="csv">%s</data>' % ",".join(map(str, flipped))),
             "cell (1, 1) holds a flipped or turned tile"),
            ("an id past the tileset", forest_tmx('<data encoding="csv">%s</data>' %
                                                  ",".join(["13"] * 24)), "id 13, which is no tile"),
            ("compressed", forest_tmx('<data encoding="base64" compression="zlib">eJw=</data>'),
             "is compressed (zlib)"),
            ("two tilesets", forest_tmx(tileset='<tileset firstgid="1" source="forest.tsx"/>'
                                                '<tileset firstgid="13" source="forest.tsx"/>'),
             "2 tilesets"),
            ("no tile layer", forest_tmx().replace("<layer", "<objectgroup").replace("</layer>",
                                                                                      "</objectgroup>"),
             "no tile layer"),
            ("too few ids", forest_tmx('<data encoding="csv">1,2,3</data>'), "doesn't hold 6 x 4 cells"),
            ("not XML", "<map width='3'", "not well-formed XML"),
            # Tileset numbers the picture can't hold, up to the largest an int takes.
            ("a row past the picture's right edge", forest_tmx(tileset=forest_tileset(
                'tilecount="12" columns="10"')), "12 tiles, 10 a row, and its picture forest.png"),
            ("a huge tile count", forest_tmx(tileset=forest_tileset('tilecount="2000000000" columns="1"')),
             "2000000000 tiles, 1 a row"),
            ("a huge margin", forest_tmx(tileset=forest_tileset('margin="2000000000"')), "holds no whole tile"),
            ("a huge spacing", forest_tmx(tileset=forest_tileset('spacing="2147483647"')),
             "a cell holds tile 11 of a tileset of 1"),
            ("an entity declared", '<!DOCTYPE map [<!ENTITY o "orthogonal">]>' +
             forest_tmx(attributes='orientation="&o;" infinite="0"'), "an unknown entity"),
            ("a character reference to 0", forest_tmx(tileset=forest_tileset('').replace(
                "forest.png", "forest.png&#0;.txt")), "a character reference to 0"),
            ("a NUL in the picture's name", self.read("room-tiled.tmj").decode().replace(
                "room-tiles.png", "room-tiles.png\\u0000.txt"), "picture holds a NUL character"),
            ("a missing picture", forest_tmx(tileset='<tileset firstgid="1" name="x" tilewidth="5" '
                                                     'tileheight="3"><image source="none.png"/></tileset>'),
             "none.png can't be read"),
        ]
        for name, text, says in cases:
            with self.subTest(name):
                self.write("bad.tmx", text.encode())
                said = self.tiledit("--import", "bad.tmx", "BAD", status=1)
                self.assertIn("Unable to import bad.tmx: ", said)
                self.assertIn(says, said)
                self.assertFalse(os.path.exists(self.path("BAD.VKM")))
                self.assertFalse(os.path.exists(self.path("BAD.PAL")))

    def test_wrong_command_lines_and_files_it_reads(self):
        self.assertIn("Syntax: TILEDIT --import", self.tiledit("--import", "room-tiled.tmx", status=2))
        self.assertIn("File NONE doesn't exist.",
                      self.tiledit("--import", "room-tiled.tmx", "X", "NONE", status=1))
        # The files it reads are never written over, nor a file of another kind.
        self.write("NOTES.PAL", b"not a palette")
        for name, says in [("room-tiled.tmx", "are the same file"), ("room-tiles.png", "are the same file"),
                           ("NOTES", "NOTES.PAL is a text, not a palette")]:
            with self.subTest(name):
                before = self.read(name if name != "NOTES" else "NOTES.PAL")
                said = self.tiledit("--import", "room-tiled.tmx", name, status=1)
                self.assertIn(says, said)
                self.assertEqual(self.read(name if name != "NOTES" else "NOTES.PAL"), before)

    def test_a_tileset_of_more_than_256_tiles_gives_the_tiles_used(self):
        from PIL import Image
        picture = Image.new("P", (300, 1))
        picture.putpalette([v for i in range(256) for v in (i, i, 255 - i)])
        picture.putdata([i % 256 for i in range(300)])
        picture.save(self.path("wide.png"))
        tileset = ('<tileset firstgid="1" name="wide" tilewidth="1" tileheight="1" tilecount="300" '
                   'columns="300"><image source="wide.png" width="300" height="1"/></tileset>')
        text = forest_tmx('<data encoding="csv">299,7,299,300</data>', tileset=tileset, size=(2, 2),
                          tile=(1, 1))
        self.write("wide.tmx", text.encode())
        said = self.tiledit("--import", "wide.tmx", "WIDE")
        self.assertIn("the 3 the map uses are taken, in their order", said)
        data = self.read("WIDE.VKM")
        self.assertEqual(header(data), (3, 2, 2, 1, 1))
        self.assertEqual([data[12 + t * 5 + 4] for t in range(3)], [6, 298 % 256, 299 % 256])
        cells = cell_grid(data, 3, 1, 1)
        self.assertEqual([cells[0], cells[GRID], cells[1], cells[GRID + 1]], [1, 0, 1, 2])
        ids = [1 + i % 300 for i in range(400)]
        everything = forest_tmx('<data encoding="csv">%s</data>' % ",".join(map(str, ids)),
                                tileset=tileset, size=(200, 2), tile=(1, 1))
        self.write("all.tmx", everything.encode())
        self.assertIn("it uses 300 different tiles", self.tiledit("--import", "all.tmx", "ALL", status=1))


if __name__ == "__main__":
    TILEDIT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
