#!/usr/bin/env python3
"""A game's page as one zip for a game site: vek2Zip.py ZIP FOLDER FILE...

The files of FOLDER at the top of ZIP, deflated at the highest level (a few
kilobytes fewer than CMake's own archiver), written beside it and put in
place whole.
"""
import os
import sys
import zipfile


def main(argv):
    if len(argv) < 4:
        print("usage: vek2Zip.py ZIP FOLDER FILE...", file=sys.stderr)
        return 2
    target, folder, names = argv[1], argv[2], argv[3:]
    partial = target + ".partial"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=9) as archive:
        for name in names:
            archive.write(os.path.join(folder, name), name)
    os.replace(partial, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
