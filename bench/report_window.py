"""The window and recording section of docs/performance.md, from what
scripts/bench leaves: scaler.json (Google Benchmark, the scaler against a
copy of its picture), window-cpu.txt (bench/window/cpu.sh, a line a run),
window-load.txt (uptime at the start), recording.json (hyperfine) and
recording-sizes.txt (the recording's and gifsicle -O3's sizes in bytes).
"""
import json
import os
import re
import statistics

# Share of a core over a whole run, and what each run is.
WINDOW_RUNS = [
    ("showcase", "", "SHOWCASE, the whole show, scale 3, `sharp` (960 x 720)", 5.0),
    ("showcase", "VEK2_FULLSCREEN=1", "SHOWCASE, the whole show, full screen 1920 x 1080, `sharp`", 7.0),
    ("tiledit-idle", "", "TILEDIT idle: the 20 s the pointer rests on the map (their CPU alone, from /proc)", 0.5),
    ("tiledit", "", "TILEDIT, the mouse moving over the map for 20 s", None),
]
GIF_GOAL = 1.10  # the recording within 10 % of gifsicle -O3


def _scaler_rows(path, show_time):
    scale = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}
    with open(path) as f:
        data = json.load(f)
    rows = {}
    for b in data["benchmarks"]:
        if b.get("run_type") != "aggregate" or b["aggregate_name"] not in ("median", "min"):
            continue
        row, role = b["run_name"].rsplit("@", 1)
        rows.setdefault(row, {"order": b.get("family_index", 0)})[(role, b["aggregate_name"])] = (
            b["real_time"] * scale[b.get("time_unit", "ns")])
    out = ["| Case | Median | Fastest | Copy of the picture, fastest | Scaler ÷ copy | Share of a core at 70 frames/s |",
           "|---|---:|---:|---:|---:|---:|"]
    for row, r in sorted(rows.items(), key=lambda item: item[1]["order"]):
        kit, fastest, copy = r.get(("kit", "median")), r.get(("kit", "min")), r.get(("limit", "min"))
        if kit is None or fastest is None or copy is None:
            continue
        out.append(f"| {row} | {show_time(kit)} | {show_time(fastest)} | {show_time(copy)} | {fastest / copy:.2f} "
                   f"| {fastest * 70 / 1e7:.2f} % |")
    return out


def _window_runs(path):
    runs = {}
    with open(path) as f:
        for line in f:
            m = re.match(r"(\S+) (.*?) ?user (\S+) system (\S+) wall (\S+) cpu (\S+)%(?: whole \S+%)?(?: presents (\d+))?",
                         line)
            if not m:
                continue
            key = (m.group(1), m.group(2).strip())
            runs.setdefault(key, []).append((float(m.group(6)), int(m.group(7) or 0)))
    return runs


def section(results, show_time):
    """The section's lines, or none when the results aren't there."""
    needed = ["scaler.json", "window-cpu.txt", "window-load.txt", "recording.json", "recording-sizes.txt"]
    if not all(os.path.exists(os.path.join(results, name)) for name in needed):
        return []
    with open(os.path.join(results, "window-load.txt")) as f:
        load = f.read().strip().split("load average:")[-1].strip()
    runs = _window_runs(os.path.join(results, "window-cpu.txt"))
    out = [
        "",
        "## The window and recordings",
        "",
        f"Load average when these runs began: {load} (15 cores; the four window runs of a round go side",
        "by side, each on a private Xvfb of 1920 x 1080 at 24 bits, software drawing, no GPU).",
        "",
        "The window's share of one core over a whole run (user + system CPU over wall time, from",
        "`/usr/bin/time`, `bench/window/cpu.sh`): median and lowest of the rounds, since other",
        "work on the machine only adds time.",
        "",
        "| Run | Median | Lowest | Rounds | Presents | Goal |",
        "|---|---:|---:|---:|---:|---|",
    ]
    for what, variables, name, goal in WINDOW_RUNS:
        got = runs.get((what, variables), [])
        if not got:
            continue
        shares = [share for share, _ in got]
        median, lowest = statistics.median(shares), min(shares)
        verdict = "—" if goal is None else f"under {goal:g} % {'✓' if median < goal else '✗'}"
        presents = max(p for _, p in got)
        out.append(f"| {name} | {median:.1f} % | {lowest:.1f} % | {len(got)} | {presents or '—'} | {verdict} |")
    out += [
        "",
        "The scaler alone (`bench_scaler`): one whole frame of random pixels drawn into a picture of",
        "the size the window shows it at, every host row written once; the floor is a `memcpy` of",
        "the picture. The last column is what drawing every frame of a 70 Hz show would cost.",
        "",
    ]
    out += _scaler_rows(os.path.join(results, "scaler.json"), show_time)
    with open(os.path.join(results, "recording.json")) as f:
        timed = {r["command"]: r for r in json.load(f)["results"]}
    with open(os.path.join(results, "recording-sizes.txt")) as f:
        ours, theirs = (int(x) for x in f.read().split())
    recorded, plain, gifsicle = (timed.get(k) for k in ("showcase, recorded", "showcase", "gifsicle -O3"))
    ratio = ours / theirs
    out += [
        "",
        "SHOWCASE's whole show recorded headless (`VEK2_RECORD`, seed 1) against Debian's gifsicle",
        "rewriting that recording with `-O3`; writing is the recorded run's time less the plain run's",
        "(hyperfine, means).",
        "",
        "| Recording | Size | ÷ gifsicle -O3 | Time to write |",
        "|---|---:|---:|---:|",
        f"| VEK2's recorder | {ours / 1e6:.2f} MB | {ratio:.3f} (goal ≤ {GIF_GOAL:.2f} "
        f"{'✓' if ratio <= GIF_GOAL else '✗'}) | {show_time((recorded['mean'] - plain['mean']) * 1e9)} |",
        f"| gifsicle -O3 of it | {theirs / 1e6:.2f} MB | 1 | {show_time(gifsicle['mean'] * 1e9)} |",
    ]
    return out
