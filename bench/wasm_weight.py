#!/usr/bin/env python3
"""What each part of a web page's program weighs: its functions' code, by
the static library (and member) that defined them.

    bench/wasm_weight.py PROGRAM.wasm PROGRAM.js.symbols [LIBRARY.a ...] [--top N]

PROGRAM.js.symbols is the symbol map emscripten writes when linked with
--emit-symbol-map (cmake -DCMAKE_EXE_LINKER_FLAGS=--emit-symbol-map for a
game's page). Each function's body in the code section is charged to the
library member whose symbol table (llvm-nm) defines it; the rest to "other"
(the game's own code, emscripten's runtime, functions the optimiser made).
A function inlined into its only caller is charged to that caller. The
sizes are of the code before the zip deflates it (about 40 % of them stays).
"""
import collections
import re
import subprocess
import sys


def leb128(data, at):
    value = shift = 0
    while True:
        byte = data[at]
        at += 1
        value |= (byte & 0x7F) << shift
        shift += 7
        if byte < 0x80:
            return value, at


def skip_limits(data, at):
    flags = data[at]
    _, at = leb128(data, at + 1)
    if flags & 1:
        _, at = leb128(data, at)
    return at


def function_sizes(wasm):
    """The body size of each function, by function index, and the sizes of
    the sections by id."""
    data = open(wasm, "rb").read()
    at = 8
    imported = 0
    sizes = {}
    sections = collections.Counter()
    while at < len(data):
        section = data[at]
        length, at = leb128(data, at + 1)
        body = data[at:at + length]
        sections[section] += length
        if section == 2:  # imports: the imported functions come first in the index space
            count, i = leb128(body, 0)
            for _ in range(count):
                for _ in range(2):
                    size, i = leb128(body, i)
                    i += size
                kind = body[i]
                i += 1
                if kind == 0:
                    imported += 1
                    _, i = leb128(body, i)
                elif kind == 1:
                    i = skip_limits(body, i + 1)
                elif kind == 2:
                    i = skip_limits(body, i)
                else:
                    i += 2
        elif section == 10:  # code
            count, i = leb128(body, 0)
            for n in range(count):
                size, start = leb128(body, i)
                sizes[imported + n] = size + (start - i)
                i = start + size
        at += length
    return sizes, sections


def owners(libraries):
    """Each function name (plain and demangled) to LIBRARY:MEMBER."""
    found = {}
    for library in libraries:
        short = library.rsplit("/", 1)[-1]
        for demangle in ([], ["-C"]):
            listing = subprocess.run(["llvm-nm", "--defined-only", *demangle, library],
                                     capture_output=True, text=True).stdout
            member = "?"
            for line in listing.splitlines():
                if line.endswith(":") and not line.startswith(" "):
                    member = line[:-1]
                    continue
                fields = line.split(" ", 2)
                if len(fields) == 3 and fields[1] in "TtWw":
                    found.setdefault(fields[2], f"{short}:{member}")
    return found


def main(argv):
    top = 30
    if "--top" in argv:
        i = argv.index("--top")
        top = int(argv[i + 1])
        del argv[i:i + 2]
    if len(argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    wasm, symbols, libraries = argv[1], argv[2], argv[3:]
    names = {}
    for line in open(symbols):
        index, _, name = line.rstrip("\n").partition(":")
        # The map escapes characters outside [A-Za-z0-9_] as \xx.
        names[int(index)] = re.sub(r"\\([0-9a-f]{2})", lambda m: chr(int(m.group(1), 16)), name)
    sizes, sections = function_sizes(wasm)
    found = owners(libraries)
    members = collections.Counter()
    for index, size in sizes.items():
        members[found.get(names.get(index, ""), "other")] += size
    by_library = collections.Counter()
    for member, size in members.items():
        by_library[member.split(":")[0]] += size
    print(f"code {sections[10]} bytes, data {sections[11]} bytes, {len(sizes)} functions")
    print()
    for library, size in by_library.most_common():
        print(f"{size:9d}  {library}")
    print()
    for member, size in members.most_common(top):
        print(f"{size:9d}  {member}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
