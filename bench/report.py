#!/usr/bin/env python3
"""Turns the benchmark results of one run into docs/performance.md.

    report.py RESULTS_DIR OUTPUT.md

RESULTS_DIR holds kit.json, frame.json, pcx.json and map_view.json (Google
Benchmark, with repetitions) and process-*.json (hyperfine). Benchmarks are named
"<row>@<role>", role one of kit, limit, allegro, sdl_image; every time is
the median of the repetitions, and each verdict goes by the fastest
repetition of each side ("min"), which noise on a shared machine can only
slow down.
"""
import datetime
import glob
import json
import os
import platform
import subprocess
import sys

import report_imgconv
import report_tiledit
import report_window
from report_rows import LIMIT_GOAL, PEER_GOAL, medians, nanoseconds, show_rate, show_time, table

PICTURE_PIXELS = 320 * 200  # every picture the processes convert
SHOW_FRAMES = 3070

def processes(results):
    """Rows of whole-process runs from the hyperfine exports."""
    runs = {}
    for path in sorted(glob.glob(os.path.join(results, "process-*.json"))):
        with open(path) as f:
            for r in json.load(f)["results"]:
                runs[r["command"]] = r
    return runs


def machine():
    model = "unknown"
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    nproc = subprocess.run(["nproc"], capture_output=True, text=True).stdout.strip()
    compiler = subprocess.run(["c++", "--version"], capture_output=True, text=True).stdout.splitlines()[0]

    def version(package):
        out = subprocess.run(["dpkg-query", "-W", "-f=${Version}", package], capture_output=True, text=True)
        return out.stdout.strip() or "not installed"

    return {
        "model": model,
        "nproc": nproc,
        "kernel": platform.release(),
        "compiler": compiler,
        "allegro": version("liballegro4.4"),
        "sdl_image": version("libsdl2-image-2.0-0"),
        "imagemagick": version("imagemagick-6.q16"),
        "netpbm": version("netpbm"),
        "hyperfine": version("hyperfine"),
        "pngquant": version("pngquant"),
        "imagequant": version("libimagequant0"),
    }


def main():
    results, output = sys.argv[1], sys.argv[2]
    kit_rows, context = medians(os.path.join(results, "kit.json"))
    frame_rows, _ = medians(os.path.join(results, "frame.json"))
    pcx_rows, _ = medians(os.path.join(results, "pcx.json"))
    map_rows, _ = medians(os.path.join(results, "map_view.json"))
    runs = processes(results)
    m = machine()
    started = datetime.datetime.fromisoformat(context["date"]).astimezone(datetime.timezone.utc)
    caches = ", ".join(f"L{c['level']} {c['type'].lower()} {c['size'] // 1024} KiB"
                       for c in context.get("caches", []))
    load = ", ".join(f"{x:.1f}" for x in context.get("load_avg", []))
    shortfalls = []
    tally = {}
    slower = []  # whole processes: no goal is set for them

    out = [
        "# Performance",
        "",
        "Written by `scripts/bench` (do not edit by hand): it builds the `bench` preset",
        "(Release, no sanitizers), runs every benchmark and writes this file.",
        "",
        f"- Run: {started:%Y-%m-%d %H:%M} UTC, load average at the start {load} (the machine is shared:"
        " other work may run beside the benchmarks, which are pinned to one core)",
        f"- Machine: {m['model']}, nproc {m['nproc']}, {context.get('mhz_per_cpu', '?')} MHz; {caches};"
        f" Linux {m['kernel']}",
        f"- Compiler: {m['compiler']}",
        f"- Peers: Allegro {m['allegro']} (8-bit memory bitmaps, no display), SDL_image {m['sdl_image']},"
        f" ImageMagick {m['imagemagick']}, netpbm {m['netpbm']}, pngquant {m['pngquant']} (IMGCONV's quantiser:"
        f" libimagequant {m['imagequant']}); whole processes timed with hyperfine"
        f" {m['hyperfine']}",
        f"- Google Benchmark: {context['repetitions']} repetitions, interleaved at random,"
        " so the kit, its limit and its peer are measured in the same run under the same load"
        f" (Debian's library is a {context.get('library_build_type', '?')} build; that slows only its"
        " timing loop, alike for every row)",
        "",
        "How to read a row: the kit's time is the median of one call of the case (a batch where",
        "the case says so), ± its coefficient of variation over the repetitions; the throughput",
        "counts the pixels of the target that the call drew, each once. Kit ÷ limit is the kit's",
        "time over that of the plain memory operation on the same buffers (goal ≤ "
        f"{LIMIT_GOAL:.2f}); Kit ÷ peer",
        f"is its time over the peer's doing the same work (goal ≤ {PEER_GOAL:.2f}). Each ratio is taken from",
        "the fastest repetition of either side, since other work on the machine can only add time;",
        "the ratio of the medians follows in brackets. ✓ meets the goal, ✗ falls short. memset and",
        "memcpy get their lengths only at run time, as the kit does. \"Same pixels\" compares what",
        "the kit and the peer left in the target after one call from the same start: a difference",
        "is a shortfall, except where the row says why it is by design (the kit's line is its own,",
        "its slope truncated to hundredths, not Bresenham's).",
        "",
        "GOALS",
        "## Kit routines against the memory operations and Allegro 4",
        "",
        "The first eight rows run with the whole-page clip rectangle; the rest under the clip",
        "rectangle (20, 10)–(299, 189), with coordinates that reach past it on every side.",
        "",
        "The line rows are measured against both of Allegro's lines: `line` tests every pixel",
        "against the clip rectangle, as the kit does; `fastline` clips the line to the rectangle",
        "first and draws only what lies inside. The kit's line clips pixel by pixel by its",
        "definition: it steps along the whole line from its left endpoint, moving along the",
        "shorter axis with an accumulator in hundredths, and tests each pixel it reaches against",
        "the clip rectangle. A line mostly outside the clip rectangle therefore costs it as much",
        "as a visible one, which is where `fastline` gains on it.",
        "",
    ]
    out += table(kit_rows, "allegro", "Allegro", shortfalls, tally,
                 limit_goal=f"page-wide routines within {LIMIT_GOAL:.2f}x of their memory operation",
                 peer_goal="kit routines at least as fast as Allegro 4",
                 pixels_goal="rows whose pixels are Allegro's, or differ by design")
    out += [
        "",
        "## One SHOWCASE frame",
        "",
        "Frames 2100 to 2199, one at a time (clear, 1950 stars, 70 lines, the visible texts, the",
        "outline and the page copy) without the retrace wait. The limit is the clear and the copy",
        "alone, a floor rather than a goal. Allegro draws the same 100 frames in turn: the stars,",
        "the line trails and the scrolling texts (shadowed, in Allegro's own 8 x 8 font) where the",
        "show has them in each frame, under the same clip; the show's moving of its stars and",
        "lines, a small part of the kit's time, is worked out beforehand and not timed for Allegro.",
        "",
    ]
    out += table(frame_rows, "allegro", "Allegro", shortfalls, tally, unit="frames")
    out += [
        "",
        "## PCX reader",
        "",
        "IMGCONV's reading of a PCX picture (`ReadPictureFile`: the whole file through the",
        "machine's files, then `DecodePcx`) against SDL_image's `IMG_LoadPCX_RW`, both reading",
        "the same file in the same process (from the file, and with the file already in memory",
        "for SDL_image); the limit, a floor rather",
        "than a goal, is reading the file in one block. Pictures: *plasma* is ImageMagick's",
        "fractal plasma quantised to 256 colours (few runs), *flat* is an ImageMagick drawing of",
        "flat shapes on a gradient (long runs), *runs of 1* is written by `bench/runs_of_one.cpp`:",
        "every pixel is a run marker of count 1 (C1h, value), the decoder's worst case.",
        "",
    ]
    out += table(pcx_rows, "sdl_image", "SDL_image", shortfalls, tally,
                 peer_goal="the PCX reader at least as fast as SDL_image")

    out += [
        "",
        "## TILEDIT map view",
        "",
        "`DrawMapView`, the editor's full redraw of the map view: a 200 x 200 map scrolled to its",
        "corner, drawn under the view's clip rectangle with the scroll position written over it.",
        "With 1 x 1 tiles it draws 200 x 181 cells, with 16 x 16 tiles 14 x 13. No goal is set.",
        "",
        "| Case | Median | Fastest | ± |",
        "|---|---:|---:|---:|",
    ]
    for row, roles in map_rows:
        kit = roles["kit"]
        spread = kit.get("spread")
        out.append(f"| {row} | {show_time(nanoseconds(kit))} | {show_time(nanoseconds(kit['fastest']))} "
                   f"| {'—' if spread is None else f'{spread * 100:.0f}%'} |")

    if runs:
        out += [
            "",
            "## Whole processes",
            "",
            "Mean of hyperfine's runs (± standard deviation), with `VEK2_VIDEO=headless`. `imgconv`",
            "writes the .VKI and .PAL files; `convert` and `pcxtoppm` decode the same picture and",
            "write a PPM, all into one folder on the disk the build is on (standard output too, into",
            "a file there). `true` is the floor: starting a process that does nothing. The last column",
            "is imgconv's time over the command's, on the same picture.",
            "",
            "| Command | Mean | ± | Throughput | Mean ÷ `true` | imgconv ÷ it |",
            "|---|---:|---:|---:|---:|---:|",
        ]
        floor = next((r for c, r in runs.items() if c.endswith("true")), None)
        ours = {c: r for c, r in runs.items() if "imgconv" in c}
        for command, r in runs.items():
            mean = r["mean"] * 1e9
            versus_floor = f"{r['mean'] / floor['mean']:.1f}" if floor else "—"
            versus_ours = "—"
            picture = next((w for w in command.split() if w.endswith(".pcx")), None)
            mine = next((o for c, o in ours.items() if picture and picture in c), None)
            if mine is not None and "imgconv" not in command and not command.endswith("true"):
                value = mine["mean"] / r["mean"]
                versus_ours = f"{value:.2f}"
                if value > PEER_GOAL:
                    slower.append(f"`imgconv` on {picture}: {value:.2f}x the time of `{command}`")
            if picture:
                rate = show_rate(PICTURE_PIXELS / r["mean"])
            elif "frames" in command:
                rate = show_rate(SHOW_FRAMES / r["mean"], "frames")
            else:
                rate = "—"
            out.append(f"| `{command}` | {show_time(mean)} | {show_time(r['stddev'] * 1e9)} | {rate} "
                       f"| {versus_floor} | {versus_ours} |")

    out += report_tiledit.section(results, show_time)
    out += report_window.section(results, show_time)
    out += report_imgconv.section(results, shortfalls, tally)
    out += artist_section(results)

    goals = ["## Goals met in this run", ""]
    goals += [f"- {goal}: {met} of {total} rows" for goal, (met, total) in tally.items()]
    at = out.index("GOALS")
    out[at:at + 1] = goals + [""]
    out += ["", "## Where the kit falls short of its goals", ""]
    out += [f"- {s}" for s in shortfalls] if shortfalls else ["Every goal is met in this run."]
    if slower:
        out += ["", "Whole processes have no goal; slower than a peer in this run:", ""]
        out += [f"- {s}" for s in slower]
    out.append("")
    out += kept_by_hand(output)
    with open(output, "w") as f:
        f.write("\n".join(out))


def artist_section(results):
    """IMGCONV's --set and --frames, as bench/imgconv_artist.sh writes them."""
    try:
        with open(os.path.join(results, "imgconv-artist.md")) as f:
            return [""] + f.read().rstrip("\n").split("\n")
    except FileNotFoundError:
        return []


# Sections measured by other means follow this line; a new run keeps them.
HAND_MARKER = "<!-- Sections below are measured by hand; scripts/bench keeps them as they are. -->"


def kept_by_hand(path):
    try:
        with open(path) as f:
            text = f.read()
    except FileNotFoundError:
        return []
    at = text.find(HAND_MARKER)
    return [text[at:].rstrip("\n"), ""] if at >= 0 else []


if __name__ == "__main__":
    main()
