"""The rows of docs/performance.md's tables: Google Benchmark's medians and
hyperfine's runs, times and rates shown, each ratio against its goal.
"""
import json

LIMIT_GOAL = 1.25  # a page-wide routine within 1.25x of its memory operation
PEER_GOAL = 1.00   # at least as fast as the peer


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


def hyperfine_runs(path):
    """{command name: result} of one hyperfine export, or {} when it is missing."""
    try:
        with open(path) as f:
            return {r["command"]: r for r in json.load(f)["results"]}
    except FileNotFoundError:
        return {}
