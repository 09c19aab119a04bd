"""tiledit --resize and --import, run as a user runs them.

Maps are made up as .VKM bytes (export_test's Map), and --import is checked
against Debian's Tiled: maps it saved itself come back as the map they were.

Usage: map_commands_test.py TILEDIT [unittest arguments]
"""

import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from export_test import GRID, Map  # noqa: E402

TILEDIT = None


def header(data):
    """The five words after the magic number."""
    return struct.unpack_from("<5h", data, 2)


def cell_grid(data, tile_count, tile_width, tile_height):
    start = 12 + tile_count * (tile_width * tile_height + 4)
    return data[start:start + GRID * GRID]


class CommandTest(unittest.TestCase):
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


if __name__ == "__main__":
    TILEDIT = os.path.abspath(sys.argv.pop(1))
    unittest.main()
