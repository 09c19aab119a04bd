"""The IMGCONV section of docs/performance.md: quantised PNGs against pngquant
and ImageMagick, an indexed PNG against SDL_image, and the PCX path against
pcxtoppm, from the results scripts/bench leaves.
"""
import glob
import json
import os

from report_rows import PEER_GOAL, count, hyperfine_runs, medians, show_time, table


def section(results, shortfalls, tally):
    """IMGCONV's pictures in and out: quantised PNGs against pngquant and
    ImageMagick with their mean errors, an indexed PNG against SDL_image,
    and the PCX path against pcxtoppm, both writing files on tmpfs and on the disk."""
    out = [
        "",
        "## IMGCONV: pictures in and out",
        "",
        "True-colour PNGs of 320 x 200 to 256 colours, as whole processes (hyperfine, mean ±",
        "standard deviation, one core): `imgconv` writes the .VKI and .PAL files, `pngquant 256`",
        "and ImageMagick's `convert -colors 256` an indexed PNG, all on tmpfs. The mean error is",
        "the mean absolute difference of red, green and blue from the source over every pixel,",
        "in 8-bit units, as Pillow decodes both (`bench/picture_error.py`); for `imgconv` it is",
        "taken from its picture written back with `--to-png`, the 6-bit colours as the screen",
        "shows them. *plasma-rgb* is ImageMagick's fractal plasma (noise in every colour),",
        "*scene-rgb* the README's picture (gradients and flat shapes). The kit's palette holds",
        "6 bits a value where the peers' PNGs hold 8: the 6-bit floor is the mean error of the",
        "source with every value rounded to 6 bits, the nearest any picture of the kit comes to",
        "it. Goal: faster than both peers at no worse mean error, or at the 6-bit floor (within",
        "5 %) where a peer's 8-bit palette goes below it.",
        "",
        "| Picture | Command | Mean | ± | Mean error | 6-bit floor | Colours | imgconv ÷ it |",
        "|---|---|---:|---:|---:|---:|---:|---:|",
    ]
    goal = "IMGCONV faster than pngquant and ImageMagick at no worse mean error"
    for path in sorted(glob.glob(os.path.join(results, "imgconv-png-*.json"))):
        picture = os.path.basename(path)[len("imgconv-png-"):-len(".json")]
        runs = hyperfine_runs(path)
        with open(os.path.join(results, f"imgconv-error-{picture}.json")) as f:
            errors = json.load(f)
        ours = next(r for c, r in runs.items() if c.startswith("imgconv"))
        for command, r in runs.items():
            tool = command.split()[0]
            error = errors.get(tool, {})
            versus = "—"
            if tool != "imgconv":
                value = ours["mean"] / r["mean"]
                floor = errors["source"]["six_bit_floor"]
                ours_error = errors["imgconv"]["mean_error"]
                ok = value <= PEER_GOAL and (ours_error <= error["mean_error"] or ours_error <= floor * 1.05)
                count(tally, goal, ok)
                versus = f"{value:.2f} {'✓' if ok else '✗'}"
                if not ok:
                    shortfalls.append(f"imgconv on {picture}.png: {value:.2f}x the time of {tool}, mean error "
                                      f"{ours_error:.2f} against {error['mean_error']:.2f} (6-bit floor {floor:.2f})")
            out.append(f"| {picture} ({errors['source']['colours']} colours) | `{command}` "
                       f"| {show_time(r['mean'] * 1e9)} | {show_time(r['stddev'] * 1e9)} "
                       f"| {error.get('mean_error', 0):.2f} | {errors['source']['six_bit_floor']:.2f} "
                       f"| {error.get('colours', '—')} | {versus} |")

    png_path = os.path.join(results, "png.json")
    if os.path.exists(png_path):
        png_rows, _ = medians(png_path)
        out += [
            "",
            "An indexed PNG read in one process: `ReadPictureFile` (the file through the machine's",
            "files, then libpng behind IMGCONV's own interface) against SDL_image's `IMG_Load` of",
            "the same file; the limit, a floor, is reading the file in one block. No goal is set:",
            "both decode with the same libpng.",
            "",
        ]
        out += table(png_rows, "sdl_image", "SDL_image", shortfalls, tally)

    rows = []
    for place in ("tmpfs", "disk"):
        runs = hyperfine_runs(os.path.join(results, f"imgconv-pcx-{place}.json"))
        if not runs:
            continue
        with open(os.path.join(results, f"imgconv-pcx-{place}.fs")) as f:
            fs = f.read().strip() or place
        ours = next(r for c, r in runs.items() if c.startswith("imgconv"))
        peer = next(r for c, r in runs.items() if c.startswith("pcxtoppm"))
        value = ours["mean"] / peer["mean"]
        ok = value <= PEER_GOAL
        count(tally, "the PCX path at most as slow as pcxtoppm", ok)
        if not ok:
            shortfalls.append(f"imgconv plasma.pcx, files on {fs}: {value:.2f}x the time of pcxtoppm")
        rows += [
            f"| {fs} | `imgconv plasma.pcx` | {show_time(ours['mean'] * 1e9)} | {show_time(ours['stddev'] * 1e9)} "
            f"| {show_time(ours['min'] * 1e9)} | {value:.2f} {'✓' if ok else '✗'} |",
            f"| {fs} | `pcxtoppm plasma.pcx` | {show_time(peer['mean'] * 1e9)} | {show_time(peer['stddev'] * 1e9)} "
            f"| {show_time(peer['min'] * 1e9)} | — |",
        ]
    if rows:
        out += [
            "",
            "The PCX path as a whole process: `imgconv` converting the 320 x 200 plasma PCX into",
            "its .VKI and .PAL files, against netpbm's `pcxtoppm` decoding the same picture into a",
            "PPM, both writing to files on the same file system (standard output too, into a file",
            "there), once on tmpfs and once on the disk the build is on (goal: at most 1.00x on",
            "each). `pcxtoppm` leaves its file to the system to write out; `imgconv` replaces each",
            "file in one step and flushes it to the disk before and after (on tmpfs a flush costs",
            "nothing).",
            "",
            "| File system | Command | Mean | ± | Fastest | imgconv ÷ pcxtoppm |",
            "|---|---|---:|---:|---:|---:|",
        ] + rows
    return out
