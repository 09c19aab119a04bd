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

import report_tiledit
import report_window

LIMIT_GOAL = 1.25  # a page-wide routine within 1.25x of its memory operation
PEER_GOAL = 1.00   # at least as fast as the peer
PICTURE_PIXELS = 320 * 200  # every picture the processes convert
SHOW_FRAMES = 3070


def medians(path):
    """{row: {role: benchmark entry}} from the median aggregates of a file."""
    with open(path) as f:
        data = json.load(f)
    rows = {}
    spreads = {}
    fastest = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate":
            continue
        if b.get("aggregate_name") == "cv":
            spreads[b["run_name"]] = b["real_time"]
        if b.get("aggregate_name") == "min":
            fastest[b["run_name"]] = b
        if b.get("aggregate_name") == "median":
            row, role = b["run_name"].rsplit("@", 1)
            rows.setdefault(row, {})[role] = b
    for row, roles in rows.items():
        for role, entry in roles.items():
            entry["spread"] = spreads.get(f"{row}@{role}")
            entry["fastest"] = fastest.get(f"{row}@{role}", entry)
    # Repetitions run interleaved at random; the order of registration is
    # the order of the families.
    def first_family(row):
        return min(entry["family_index"] for entry in rows[row].values())

    order = sorted(rows, key=first_family)
    context = dict(data.get("context", {}))
    context["repetitions"] = max((b.get("repetitions", 0) for b in data["benchmarks"]), default=0)
    return [(row, rows[row]) for row in order], context


def nanoseconds(entry):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[entry.get("time_unit", "ns")]
    return entry["real_time"] * scale


def show_time(ns):
    if ns < 1e3:
        return f"{ns:.0f} ns"
    if ns < 1e6:
        return f"{ns / 1e3:.2f} µs"
    if ns < 1e9:
        return f"{ns / 1e6:.2f} ms"
    return f"{ns / 1e9:.2f} s"


def show_rate(per_second, unit="pixels"):
    if per_second is None:
        return "—"
    for factor, prefix in ((1e9, "G"), (1e6, "M"), (1e3, "k")):
        if per_second >= factor:
            return f"{per_second / factor:.1f} {prefix}{unit}/s"
    return f"{per_second:.0f} {unit}/s"


def ratio(ours, theirs, goal):
    """Kit over the other side: the verdict by the fastest repetitions, the
    medians' ratio beside it."""
    value = nanoseconds(ours["fastest"]) / nanoseconds(theirs["fastest"])
    median = nanoseconds(ours) / nanoseconds(theirs)
    mark = "✓" if value <= goal else "✗"
    return f"{value:.2f} {mark} ({median:.2f})", value, value <= goal


def same_work(peer, kit):
    """The pixel comparison's cell and whether it counts as the same work:
    a difference is a shortfall unless the row says why it is by design."""
    differing = peer.get("differing")
    if differing is None:
        return "—", True
    if differing == 0:
        return "yes", True
    reason = kit.get("label")
    if reason:
        return f"{int(differing)} differ, by design: {reason}", True
    return f"✗ {int(differing)} differ", False


def count(tally, goal, ok):
    """Counts a row towards a goal of the summary (goal None: no goal)."""
    if goal is not None:
        met, total = tally.get(goal, (0, 0))
        tally[goal] = (met + ok, total + 1)


def table(rows, peer_role, peer_title, shortfalls, tally, limit_goal=None, peer_goal=None, unit="pixels",
          pixels_goal=None):
    lines = [
        f"| Routine and case | Kit time | ± | Kit throughput | Limit | Limit time | Kit ÷ limit "
        f"| {peer_title} | {peer_title} time | Kit ÷ {peer_title} | Same pixels |",
        "|---|---:|---:|---:|---|---:|---:|---|---:|---:|---|",
    ]
    for row, roles in rows:
        kit = roles["kit"]
        kit_ns = nanoseconds(kit)
        spread = kit.get("spread")
        cells = [row, show_time(kit_ns), "—" if spread is None else f"{spread * 100:.0f}%",
                 show_rate(kit.get("items_per_second"), unit)]
        limit = roles.get("limit")
        if limit:
            text, value, ok = ratio(kit, limit, LIMIT_GOAL)
            count(tally, limit_goal, ok)
            if limit_goal is None:
                text, ok = f"{value:.2f}", True
            cells += [limit.get("label", ""), show_time(nanoseconds(limit)), text]
            if not ok:
                shortfalls.append(f"{row}: {value:.2f}x its limit ({limit.get('label', '')})")
        else:
            cells += ["—", "—", "—"]
        peer = roles.get(peer_role)
        if peer:
            text, value, ok = ratio(kit, peer, PEER_GOAL)
            count(tally, peer_goal, ok)
            same, matched = same_work(peer, kit)
            if peer.get("differing") is not None:
                count(tally, pixels_goal, matched)
            cells += [peer.get("label", ""), show_time(nanoseconds(peer)), text, same]
            if not ok:
                shortfalls.append(f"{row}: {value:.2f}x {peer_title} ({peer.get('label', '')})")
            if not matched:
                shortfalls.append(f"{row}: {same.lstrip('✗ ')} from {peer_title} ({peer.get('label', '')})")
        else:
            cells += ["—", "—", "—", "—"]
        lines.append("| " + " | ".join(cells) + " |")
    return lines


def processes(results):
    """Rows of whole-process runs from the hyperfine exports."""
    runs = {}
    for path in sorted(glob.glob(os.path.join(results, "process-*.json"))):
        with open(path) as f:
            for r in json.load(f)["results"]:
                runs[r["command"]] = r
    return runs


def hyperfine_runs(path):
    """{command name: result} of one hyperfine export, or {} when it is missing."""
    try:
        with open(path) as f:
            return {r["command"]: r for r in json.load(f)["results"]}
    except FileNotFoundError:
        return {}


def imgconv_section(results, shortfalls, tally):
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
    out += imgconv_section(results, shortfalls, tally)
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
