#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns lexiweft-bench's JSON output into the performance table.

Usage: lexiweft-bench --benchmark_format=json > bench.json
       python3 bench/report.py bench.json

Benchmarks are named "<operation>/<side>/<bytes>", the side being
"lexiweft" or "std"; operations whose name starts with "growth_" are run at
n and 8n. The report gives, as Markdown:

* each operation's ratio (lexiweft time / std::string time) at every size,
  with the allocations one call makes on each side;
* the geometric mean and the largest of the ratios at 4 KiB and 256 KiB;
* each growth series' factor (time at 8n / time at n);
* whether the goals are met. The exit status is 1 if one is missed.

With --benchmark_repetitions the median of the repetitions is used.
"""

import argparse
import json
import math
import sys
from collections import defaultdict

SIDES = ("lexiweft", "std")
GOAL_SIZES = (4 << 10, 256 << 10)
GEOMEAN_GOAL = 1.25
RATIO_GOAL = 3.0
# Each element of split's array starts with its own one-byte buffer.
RATIO_GOAL_EXCEPTIONS = {"split": 3.5}
GROWTH_GOAL = 16.0
GROWTH_PREFIX = "growth_"
UNIT_TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}


def size_label(size):
    if size >= 1 << 10 and size % (1 << 10) == 0:
        return f"{size >> 10} KiB"
    return f"{size} B"


def load(path):
    """{(operation, side, size): run}, medians preferred to single runs."""
    with open(path, encoding="utf-8") as stream:
        benchmarks = json.load(stream)["benchmarks"]
    has_medians = any(b.get("aggregate_name") == "median" for b in benchmarks)
    runs = {}
    for bench in benchmarks:
        if bench.get("error_occurred"):
            sys.exit(f"{bench['name']}: {bench.get('error_message', 'failed')}")
        if has_medians != (bench.get("aggregate_name") == "median"):
            continue
        name = bench.get("run_name", bench["name"])
        parts = name.split("/")
        if len(parts) != 3 or parts[1] not in SIDES:
            continue
        operation, side, size = parts[0], parts[1], int(parts[2])
        runs[(operation, side, size)] = {
            "ns": bench["cpu_time"] * UNIT_TO_NS[bench.get("time_unit", "ns")],
            "allocs": bench.get("allocs"),
            "pieces": bench.get("pieces"),
        }
    return runs


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def count(value):
    return "-" if value is None else f"{value:g}"


def ratio_section(by_operation, misses):
    """The ratio table, its geometric mean and its largest ratio."""
    compared = sorted(op for op in by_operation if not op.startswith(GROWTH_PREFIX))
    sizes = sorted({size for op in compared for size in by_operation[op]})
    rows = []
    goal_ratios = []
    for operation in compared:
        row = [operation]
        allocs = {side: [] for side in SIDES}
        for size in sizes:
            pair = by_operation[operation].get(size, {})
            if len(pair) != 2:
                row.append("-")
                continue
            ratio = pair["lexiweft"]["ns"] / pair["std"]["ns"]
            row.append(f"{ratio:.2f}")
            for side in SIDES:
                allocs[side].append(count(pair[side]["allocs"]))
            if size in GOAL_SIZES:
                goal_ratios.append((ratio, operation, size))
                limit = RATIO_GOAL_EXCEPTIONS.get(operation, RATIO_GOAL)
                if ratio > limit:
                    misses.append(f"{operation} at {size_label(size)}: ratio {ratio:.2f} > {limit}")
        # Counts that grow with the size (split's pieces, a std::vector's
        # growth) are shown size by size.
        for side in SIDES:
            counts = allocs[side] or ["-"]
            row.append(counts[0] if len(set(counts)) == 1 else " / ".join(counts))
        rows.append(row)

    print("## lexiweft time / std::string time\n")
    header = ["operation"] + [size_label(s) for s in sizes] + ["allocs lexiweft", "allocs std"]
    print(table(header, rows))
    if not goal_ratios:
        return
    geomean = math.exp(sum(math.log(r) for r, _, _ in goal_ratios) / len(goal_ratios))
    worst = max(goal_ratios)
    labels = " and ".join(size_label(s) for s in GOAL_SIZES)
    print(f"\nGeometric mean of the ratios at {labels}: {geomean:.2f} (goal <= {GEOMEAN_GOAL})")
    print(f"Largest ratio at {labels}: {worst[0]:.2f}, {worst[1]} at {size_label(worst[2])} "
          f"(goal <= {RATIO_GOAL}, split <= {RATIO_GOAL_EXCEPTIONS['split']})")
    if geomean > GEOMEAN_GOAL:
        misses.append(f"geometric mean {geomean:.2f} > {GEOMEAN_GOAL}")


def growth_section(by_operation, misses):
    """The growth factor of each series, for both sides."""
    rows = []
    for operation in sorted(op for op in by_operation if op.startswith(GROWTH_PREFIX)):
        runs_at = by_operation[operation]
        small, large = min(runs_at), max(runs_at)
        row = [operation[len(GROWTH_PREFIX):], f"{size_label(small)} -> {size_label(large)}"]
        for side in SIDES:
            if side not in runs_at[small] or side not in runs_at[large]:
                row.append("-")
                continue
            factor = runs_at[large][side]["ns"] / runs_at[small][side]["ns"]
            row.append(f"{factor:.1f}")
            if side == "lexiweft" and factor >= GROWTH_GOAL:
                misses.append(f"{operation}: growth {factor:.1f} >= {GROWTH_GOAL:g}")
        rows.append(row)
    if rows:
        print(f"\n## Growth: time at 8n / time at n (linear is 8, quadratic 64; "
              f"goal < {GROWTH_GOAL:g})\n")
        print(table(["series", "n -> 8n", "lexiweft", "std::string"], rows))


def allocation_check(runs, misses):
    """At most one allocation per call, but for split: its array, each
    element's own one-byte buffer and one buffer per non-empty piece."""
    split_lines = []
    for (operation, side, size), run in sorted(runs.items(), key=lambda item: item[0]):
        if side != "lexiweft" or run["allocs"] is None:
            continue
        allowed = 1
        if operation.endswith("split") and run["pieces"] is not None:
            allowed = 1 + 2 * run["pieces"]
            if operation == "split":
                split_lines.append(f"- {size_label(size)}: {run['allocs']:g} allocations for "
                                   f"{run['pieces']:g} pieces")
        if run["allocs"] > allowed:
            misses.append(f"{operation} at {size_label(size)}: {run['allocs']:g} allocations "
                          f"> {allowed:g}")
    if split_lines:
        print("\n## split's allocations (goal: at most 1 + 2 x pieces)\n")
        print("\n".join(split_lines))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", maxsplit=1)[0])
    parser.add_argument("json", help="output of lexiweft-bench --benchmark_format=json")
    runs = load(parser.parse_args().json)

    by_operation = defaultdict(dict)
    for (operation, side, size), run in runs.items():
        by_operation[operation].setdefault(size, {})[side] = run

    misses = []
    ratio_section(by_operation, misses)
    growth_section(by_operation, misses)
    allocation_check(runs, misses)

    print()
    if misses:
        print("Goals missed:")
        for miss in misses:
            print(f"- {miss}")
        return 1
    print("All goals met.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
