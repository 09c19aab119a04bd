#!/usr/bin/env python3
"""A game's page as one zip for a game site: vek2Zip.py [--zopfli PROGRAM] ZIP FOLDER FILE...

The files of FOLDER at the top of ZIP, deflated at the highest level, written
beside it and put in place whole. With --zopfli each file is deflated by
that program (Debian's zopfli), whose deflate streams are about 5 % smaller
than zlib's at its highest level; any unzip reads them alike.
"""
import os
import struct
import subprocess
import sys
import time
import zipfile
import zlib

DEFLATED = 8


def dos_time(seconds):
    t = time.localtime(seconds)
    year = max(t.tm_year, 1980)
    return (t.tm_hour << 11) | (t.tm_min << 5) | (t.tm_sec // 2), ((year - 1980) << 9) | (t.tm_mon << 5) | t.tm_mday


def write_zopfli(partial, folder, names, zopfli):
    entries = []
    with open(partial, "wb") as out:
        for name in names:
            path = os.path.join(folder, name)
            with open(path, "rb") as f:
                data = f.read()
            packed = subprocess.run([zopfli, "--deflate", "-c", path], check=True, stdout=subprocess.PIPE).stdout
            crc = zlib.crc32(data)
            clock, date = dos_time(os.stat(path).st_mtime)
            encoded = name.encode("utf-8")
            offset = out.tell()
            out.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, 0, DEFLATED, clock, date, crc,
                                  len(packed), len(data), len(encoded), 0))
            out.write(encoded)
            out.write(packed)
            entries.append((encoded, clock, date, crc, len(packed), len(data), offset))
        start = out.tell()
        for encoded, clock, date, crc, packed_size, size, offset in entries:
            out.write(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, (3 << 8) | 20, 20, 0, DEFLATED, clock, date,
                                  crc, packed_size, size, len(encoded), 0, 0, 0, 0, 0o100644 << 16, offset))
            out.write(encoded)
        end = out.tell()
        out.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, len(entries), len(entries), end - start, start, 0))


def main(argv):
    zopfli = None
    if len(argv) > 2 and argv[1] == "--zopfli":
        zopfli = argv[2]
        argv = argv[:1] + argv[3:]
    if len(argv) < 4:
        print("usage: vek2Zip.py [--zopfli PROGRAM] ZIP FOLDER FILE...", file=sys.stderr)
        return 2
    target, folder, names = argv[1], argv[2], argv[3:]
    partial = target + ".partial"
    if zopfli:
        write_zopfli(partial, folder, names, zopfli)
    else:
        with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
            for name in names:
                archive.write(os.path.join(folder, name), name)
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
