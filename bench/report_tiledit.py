"""The TILEDIT section of docs/performance.md: undo of the largest step, and
--export of the largest map, from the results scripts/bench leaves.

undo.json is Google Benchmark's (median of the repetitions);
tiledit-export.json is hyperfine's, one command a format.
"""
import json
import os

EXPORT_PIXELS = 200 * 26 * 200 * 28


def _medians(path):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    with open(path) as f:
        data = json.load(f)
    rows, spreads, fastest = {}, {}, {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate":
            continue
        ns = b["real_time"] * scale[b.get("time_unit", "ns")]
        if b["aggregate_name"] == "median":
            order = (b.get("family_index", 0), b.get("per_family_instance_index", 0))
            rows[b["run_name"]] = (order, ns, b.get("items_per_second"))
        elif b["aggregate_name"] == "cv":
            spreads[b["run_name"]] = b["real_time"]
        elif b["aggregate_name"] == "min":
            fastest[b["run_name"]] = ns
    ranked = sorted(rows.items(), key=lambda item: item[1][0])
    return [(name, ns, fastest.get(name), rate, spreads.get(name))
            for name, (_, ns, rate) in ranked]


def section(results, show_time):
    """The section's lines, or none when the results aren't there; show_time
    writes a time in nanoseconds as the rest of the page does."""
    bench = os.path.join(results, "undo.json")
    export = os.path.join(results, "tiledit-export.json")
    if not (os.path.exists(bench) and os.path.exists(export)):
        return []
    out = [
        "",
        "## TILEDIT: undo and export",
        "",
        "Undo keeps each step in the host's memory as the cells and pixels it changed. The",
        "largest step is a flood fill of every cell of a 200 x 200 map: 40000 cells. The fill",
        "is timed as the editor makes it (finding the area, recording and setting each cell);",
        "the undo and the redo alone, and the undo with the redraw the editor does after it.",
        "In process: median and fastest of the repetitions, ± the coefficient of variation (the",
        "machine is shared, and noise only adds time).",
        "",
        "| Case | Median | Fastest | ± | Cells |",
        "|---|---:|---:|---:|---:|",
    ]
    for name, ns, fastest, rate, spread in _medians(bench):
        cells = f"{rate / 1e6:.0f} M/s" if rate else "—"
        out.append(f"| {name} | {show_time(ns)} | {'—' if fastest is None else show_time(fastest)} "
                   f"| {'—' if spread is None else f'{spread * 100:.0f}%'} | {cells} |")
    out += [
        "",
        "`tiledit --export` of a 200 x 200 map of 26 x 28 tiles (256 tiles of random pixels,",
        "random cells: the picture is 5200 x 5600 pixels that compress poorly), a whole process",
        "each, mean of hyperfine's runs (± standard deviation), `VEK2_VIDEO=headless`. The TMX",
        "and TMJ rows include their tileset picture. Nearly all of the PNG's time is zlib's",
        "deflate at its default level, kept for the smaller files it gives maps of repeated tiles.",
        "",
        "| Command | Mean | ± | Throughput |",
        "|---|---:|---:|---:|",
    ]
    with open(export) as f:
        for r in json.load(f)["results"]:
            rate = "—"
            if r["command"].endswith(".png"):
                rate = f"{EXPORT_PIXELS / r['mean'] / 1e6:.0f} Mpixels/s"
            out.append(f"| `{r['command']}` | {show_time(r['mean'] * 1e9)} | {show_time(r['stddev'] * 1e9)} "
                       f"| {rate} |")
    return out
