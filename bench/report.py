#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Turns lexiweft-bench's JSON output into the performance tables and checks
the goals.

Usage:
  lexiweft-bench --benchmark_repetitions=15 --benchmark_enable_random_interleaving=true \\
      --benchmark_format=json > bench.json
  python3 bench/report.py bench.json [--baseline earlier.json]

Benchmarks are named "<operation>/<side>/<bytes>". The side "lexiweft" is
this library, "limit" the C library's block routines doing the least the
operation must do, and every other side (std, absl, boost, strstr, memmem)
a peer. Operations whose name starts with "growth_" run at n and 8n.

With repetitions, each repetition is one round, and the rounds are shuffled
among all benchmarks; a ratio is the median of the per-round ratios, which
cancels what the machine was doing in each round. The report gives, as
Markdown:

* the machine, the date and the versions of everything compared;
* per operation and size, lexiweft time / the fastest peer's time, naming
  the peer, with the allocations one call makes;
* per operation and size, the fraction of the limit: limit time / lexiweft
  time, 1 being as fast as the bound;
* each growth series' factor, time at 8n / time at n;
* with --baseline, lexiweft's time against an earlier run's, and which are
  slower by more than the noise of the two runs;
* the goals, checked. The exit status is 1 if one is missed.
"""

import argparse
import json
import math
import statistics
import sys
from collections import defaultdict

LEXIWEFT = "lexiweft"
LIMIT = "limit"
PEERS = ("std", "absl", "boost", "strstr", "memmem")
PEER_NAMES = {
    "std": "std::string",
    "absl": "abseil",
    "boost": "Boost",
    "strstr": "strstr",
    "memmem": "memmem",
}
GROWTH_PREFIX = "growth_"
UNIT_TO_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
KIB = 1 << 10
MIB = 1 << 20

# Against std::string alone, at 4 KiB and 256 KiB: the geometric mean of the
# ratios, and the largest single ratio (split's array elements each own a
# buffer, which std::string's short pieces do not need).
STD_GOAL_SIZES = (4 * KIB, 256 * KIB)
STD_GEOMEAN_GOAL = 1.25
STD_RATIO_GOAL = 3.0
STD_RATIO_GOAL_EXCEPTIONS = {"split": 3.5}
# Building by += gives the string an exactly sized new buffer every time,
# so its time grows with the square of the length: shown, not held to the
# goals.
QUADRATIC_BY_DESIGN = ("build_append",)
# Every growth series is linear; some must be close to exactly linear.
GROWTH_GOAL = 16.0
TIGHT_GROWTH_GOAL = 9.0
TIGHT_GROWTH_PREFIXES = ("growth_index", "growth_build_builder")
# The operations that read without allocating at all.
VIEWS = ("split_view", "occurrences")


class Goal:
    """lexiweft time / `against` time must be at most `most` for the
    operations whose name starts with `prefix` but with none of the
    prefixes `excluding`, at sizes in [low, high]. `against` is a peer's
    side or "fastest", the fastest peer."""

    def __init__(self, prefix, against, most, low, high, exact=False, excluding=()):
        self.prefix, self.against, self.most = prefix, against, most
        self.low, self.high, self.exact, self.excluding = low, high, exact, excluding

    def applies(self, operation, size):
        named = operation == self.prefix if self.exact else operation.startswith(self.prefix)
        named = named and not operation.startswith(self.excluding)
        return named and self.low <= size <= self.high

    def describe(self):
        against = "the fastest peer" if self.against == "fastest" else PEER_NAMES[self.against]
        return f"at most {self.most:g} x {against}"


RATIO_GOALS = (
    Goal("index", "std", 1.0, 64, 64),
    Goal("index", "strstr", 2.0, 64, 64),
    Goal("index", "std", 0.5, 4 * KIB, 16 * MIB),
    Goal("index", "fastest", 1.0, 4 * KIB, 16 * MIB),
    # split into owned pieces; split_view gives views of them.
    Goal("split", "fastest", 2.0, 4 * KIB, 256 * KIB, excluding=VIEWS),
    Goal("split_owned", "absl", 2.0, 256 * KIB, 256 * KIB),
    Goal("split_view", "absl", 1.0, 64, 64),
    Goal("split_view", "absl", 0.8, 4 * KIB, 256 * KIB),
    Goal("occurrences", "std", 0.6, 4 * KIB, 256 * KIB),
    Goal("gsub", "fastest", 1.2, 4 * KIB, 16 * MIB),
    Goal("build_builder", "std", 1.5, 256 * KIB, 256 * KIB, exact=True),
    Goal("concat", "absl", 1.0, 0, 1 << 62),
    # join of 1,000 short pieces: of 3 bytes (join_pieces at 4 KiB), and of
    # 8 bytes in a vector of strings, as itself and as its iterators.
    Goal("join_pieces", "absl", 1.3, 0, 4 * KIB),
    Goal("join_short", "absl", 1.3, 0, 1 << 62),
    # join_short_comma, of the same pieces with ", ", is held by the goal
    # above; the views with ", " are held to the same.
    Goal("join_views_comma", "absl", 1.3, 0, 1 << 62, exact=True),
)

# Against an earlier run: slower only if the medians differ by more than
# this fraction and the two runs' middle halves do not overlap. Two runs of
# one binary on a busy machine differed by up to 12 %.
NOISE_FLOOR = 0.15


def size_label(size):
    if size >= MIB and size % MIB == 0:
        return f"{size // MIB} MiB"
    if size >= KIB and size % KIB == 0:
        return f"{size // KIB} KiB"
    return f"{size} B"


def side_order(side):
    return (side != LEXIWEFT, side == LIMIT, PEERS.index(side) if side in PEERS else len(PEERS))


class Series:
    """The rounds of one benchmark: nanoseconds by round, and its counters."""

    def __init__(self):
        self.rounds = {}
        self.counters = {}

    def median(self):
        return statistics.median(self.rounds.values())

    def quartiles(self):
        times = sorted(self.rounds.values())
        if len(times) < 4:
            return times[0], times[-1]
        q = statistics.quantiles(times, n=4)
        return q[0], q[2]


def load(path):
    """(context, {(operation, side, size): Series}). Each repetition is a
    round; a file of aggregates alone gives one round, its median."""
    with open(path, encoding="utf-8") as stream:
        document = json.load(stream)
    benchmarks = document["benchmarks"]
    has_rounds = any(b.get("run_type") == "iteration" for b in benchmarks)
    series = defaultdict(Series)
    for bench in benchmarks:
        if bench.get("error_occurred"):
            sys.exit(f"{bench['name']}: {bench.get('error_message', 'failed')}")
        if has_rounds:
            if bench.get("run_type") != "iteration":
                continue
        elif bench.get("aggregate_name") != "median":
            continue
        parts = bench.get("run_name", bench["name"]).split("/")
        if len(parts) != 3 or not parts[2].isdigit():
            continue
        key = (parts[0], parts[1], int(parts[2]))
        ns = bench["cpu_time"] * UNIT_TO_NS[bench.get("time_unit", "ns")]
        series[key].rounds[bench.get("repetition_index", 0)] = ns
        for counter in ("allocs", "pieces", "page_distance"):
            if counter in bench:
                series[key].counters[counter] = bench[counter]
    return document.get("context", {}), dict(series)


def ratio(numerator, denominator):
    """The median of the per-round ratios, or the ratio of the medians when
    the two have no round in common."""
    common = numerator.rounds.keys() & denominator.rounds.keys()
    if common:
        return statistics.median(numerator.rounds[r] / denominator.rounds[r] for r in common)
    return numerator.median() / denominator.median()


def table(header, rows):
    lines = ["| " + " | ".join(header) + " |", "|" + "---|" * len(header)]
    lines += ["| " + " | ".join(row) + " |" for row in rows]
    return "\n".join(lines)


def count(value):
    return "-" if value is None else f"{value:.0f}" if value == int(value) else f"{value:.1f}"


def fraction_label(value):
    """Two decimals, or one significant digit for what would show as 0.00."""
    return f"{value:.2f}" if value >= 0.005 else f"{value:.1g}"


class Comparison:
    """Every side of one operation at one size."""

    def __init__(self, sides):
        self.sides = sides

    def fastest_peer(self):
        """The peer that lexiweft compares worst with, round by round: so
        that the ratio given is the largest against any peer."""
        peers = [side for side in self.sides if side in PEERS]
        if not peers:
            return None
        if LEXIWEFT not in self.sides:
            return min(peers, key=lambda side: self.sides[side].median())
        return max(peers, key=lambda side: ratio(self.sides[LEXIWEFT], self.sides[side]))

    def ratio_to(self, against):
        side = self.fastest_peer() if against == "fastest" else against
        if LEXIWEFT not in self.sides or side not in self.sides:
            return None, side
        return ratio(self.sides[LEXIWEFT], self.sides[side]), side

    def limit_fraction(self):
        if LEXIWEFT not in self.sides or LIMIT not in self.sides:
            return None
        return ratio(self.sides[LIMIT], self.sides[LEXIWEFT])


def comparisons(series):
    """{operation: {size: Comparison}}, growth series apart."""
    by_operation = defaultdict(lambda: defaultdict(dict))
    for (operation, side, size), run in series.items():
        by_operation[operation][size][side] = run
    return {
        operation: {size: Comparison(sides) for size, sides in sizes.items()}
        for operation, sizes in by_operation.items()
    }


def context_section(context):
    versions = ("lexiweft", "compiler", "c++ library", "c library", "abseil", "boost")
    print("## The run\n")
    print(f"- date: {context.get('date', '?')}, host: {context.get('host_name', '?')}")
    caches = ", ".join(
        f"L{c['level']} {c['type'].lower()} {size_label(c['size'])}"
        + (f" x {context['num_cpus'] // c['num_sharing']}" if c.get("num_sharing") else "")
        for c in context.get("caches", []))
    print(f"- {context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
          f"{caches}")
    print(f"- load average at the start: {context.get('load_avg', '?')}")
    for name in versions:
        print(f"- {name}: {context.get(name, 'not recorded')}")
    if context.get("assertions") == "on":
        print("- assertions on: not a Release build, the times mean little")
    if context.get("GLIBC_TUNABLES"):
        print(f"- GLIBC_TUNABLES: {context['GLIBC_TUNABLES']}")
    print()


def peer_section(compared, sizes):
    rows = []
    for operation in sorted(compared):
        row = [operation]
        allocs = {LEXIWEFT: [], "std": []}
        for size in sizes:
            here = compared[operation].get(size)
            value, peer = here.ratio_to("fastest") if here else (None, None)
            row.append("-" if value is None else f"{value:.2f} {peer}")
            for side, counts in allocs.items():
                if here and side in here.sides:
                    counts.append(count(here.sides[side].counters.get("allocs")))
        # Counts that grow with the size (split's pieces, a std::vector's
        # growth) are shown size by size.
        for counts in allocs.values():
            row.append(
                "-" if not counts else counts[0] if len(set(counts)) == 1 else " / ".join(counts))
        rows.append(row)
    print("## lexiweft time / the fastest peer's time\n")
    print("Below 1 lexiweft is faster than every peer. The peer named is the fastest: the one "
          "lexiweft compares worst with, round by round.\n")
    header = ["operation"] + [size_label(s) for s in sizes] + ["allocs lexiweft", "allocs std"]
    print(table(header, rows))


def limit_section(compared, sizes):
    rows = []
    for operation in sorted(compared):
        cells = []
        for size in sizes:
            here = compared[operation].get(size)
            fraction = here.limit_fraction() if here else None
            cells.append("-" if fraction is None else fraction_label(fraction))
        if any(cell != "-" for cell in cells):
            rows.append([operation] + cells)
    if not rows:
        return
    print("\n## Fraction of the limit: limit time / lexiweft time\n")
    print("1 is the speed of memcpy, memset, memchr or memcmp over the same bytes, "
          "into buffers that already exist.\n")
    print(table(["operation"] + [size_label(s) for s in sizes], rows))


def duration_label(ns):
    """A time in the unit that gives it one to three digits before the point."""
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("µs", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def times_section(compared, sizes):
    rows = []
    for operation in sorted(compared):
        cells = []
        for size in sizes:
            here = compared[operation].get(size)
            if not here or LEXIWEFT not in here.sides:
                cells.append("-")
                continue
            cell = duration_label(here.sides[LEXIWEFT].median())
            peer = here.fastest_peer()
            if peer:
                cell += f" ({peer} {duration_label(here.sides[peer].median())})"
            cells.append(cell)
        rows.append([operation] + cells)
    print("\n## Times: lexiweft's median, and the fastest peer's\n")
    print("One call, in CPU time; the peer is the one named in the ratios above.\n")
    print(table(["operation"] + [size_label(s) for s in sizes], rows))


def std_goals(compared, misses):
    """The goals against std::string at 4 KiB and 256 KiB: lexiweft time /
    std::string time at most 3 for each operation (3.5 for split, whose
    every piece owns a buffer where std::string keeps short ones in
    place), and at most 1.25 as the geometric mean of them all; building by
    += is left out, its time growing with the square of the length by
    design."""
    ratios = []
    for operation, sizes in compared.items():
        if operation in QUADRATIC_BY_DESIGN:
            continue
        for size in STD_GOAL_SIZES:
            value = sizes[size].ratio_to("std")[0] if size in sizes else None
            if value is None:
                continue
            ratios.append((value, operation, size))
            most = STD_RATIO_GOAL_EXCEPTIONS.get(operation, STD_RATIO_GOAL)
            if value > most:
                misses.append(f"{operation} at {size_label(size)}: {value:.2f} x std::string "
                              f"> {most:g}")
    if not ratios:
        return
    geomean = math.exp(sum(math.log(r) for r, _, _ in ratios) / len(ratios))
    worst = max(ratios)
    labels = " and ".join(size_label(s) for s in STD_GOAL_SIZES)
    print(f"\nAgainst std::string at {labels}: geometric mean {geomean:.2f} "
          f"(goal <= {STD_GEOMEAN_GOAL}), largest {worst[0]:.2f}, {worst[1]} at "
          f"{size_label(worst[2])} (goal <= {STD_RATIO_GOAL:g}, split <= "
          f"{STD_RATIO_GOAL_EXCEPTIONS['split']:g})")
    if geomean > STD_GEOMEAN_GOAL:
        misses.append(f"geometric mean against std::string {geomean:.2f} > {STD_GEOMEAN_GOAL}")


def peer_goals(compared, misses):
    lines = []
    for goal in RATIO_GOALS:
        for operation in sorted(compared):
            for size, here in sorted(compared[operation].items()):
                if not goal.applies(operation, size):
                    continue
                value, side = here.ratio_to(goal.against)
                label = f"{operation} at {size_label(size)}"
                if value is None:
                    # A peer that is not installed leaves its goal unchecked.
                    lines.append(f"- {label}: not checked, no side to hold to "
                                 f"'{goal.describe()}'")
                    continue
                met = value <= goal.most
                # A third decimal where two would hide which side of the goal it is.
                shown = f"{value:.3f}" if abs(value - goal.most) < 0.005 else f"{value:.2f}"
                lines.append(f"- {label}: {shown} x {PEER_NAMES[side]} "
                             f"({goal.describe()}){'' if met else ': MISSED'}")
                if not met:
                    misses.append(f"{label}: {shown} x {PEER_NAMES[side]}, goal "
                                  f"{goal.describe()}")
    if lines:
        print("\n## Goals against the peers\n")
        print("\n".join(lines))


def growth_section(compared, misses):
    rows = []
    sides_seen = set()
    factors = {}
    for operation in sorted(op for op in compared if op.startswith(GROWTH_PREFIX)):
        sizes = compared[operation]
        small, large = min(sizes), max(sizes)
        by_side = {}
        for side in sizes[small].sides.keys() & sizes[large].sides.keys():
            by_side[side] = ratio(sizes[large].sides[side], sizes[small].sides[side])
            sides_seen.add(side)
        factors[operation] = (small, large, by_side)
    if not factors:
        return
    sides = sorted(sides_seen - {LIMIT}, key=side_order)
    for operation, (small, large, by_side) in factors.items():
        row = [operation[len(GROWTH_PREFIX):], f"{size_label(small)} -> {size_label(large)}"]
        row += [f"{by_side[side]:.1f}" if side in by_side else "-" for side in sides]
        rows.append(row)
        factor = by_side.get(LEXIWEFT)
        if factor is None or operation[len(GROWTH_PREFIX):] in QUADRATIC_BY_DESIGN:
            continue
        most = TIGHT_GROWTH_GOAL if operation.startswith(TIGHT_GROWTH_PREFIXES) else GROWTH_GOAL
        if factor > most or (most == GROWTH_GOAL and factor >= GROWTH_GOAL):
            misses.append(f"{operation}: growth {factor:.1f}, goal "
                          f"{'<=' if most == TIGHT_GROWTH_GOAL else '<'} {most:g}")
    print(f"\n## Growth: time at 8n / time at n\n")
    print(f"Linear is 8, quadratic 64. Goal: below {GROWTH_GOAL:g}; at most "
          f"{TIGHT_GROWTH_GOAL:g} for " + " and ".join(p[len(GROWTH_PREFIX):] + "*" for p in
                                                    TIGHT_GROWTH_PREFIXES) + ".\n")
    print(table(["series", "n -> 8n"] + sides, rows))


def allocation_check(series, misses):
    """At most one allocation per call, but for split: its array and one
    buffer per piece, and for the views: none. String builders and appends
    that grow a buffer, and the quadratic building by +=, are not held to
    it."""
    split_lines = []
    for (operation, side, size), run in sorted(series.items()):
        allocs = run.counters.get("allocs")
        if side != LEXIWEFT or allocs is None or operation.startswith(("build_", "growth_build_")):
            continue
        allowed = 0 if operation.startswith(VIEWS) else 1
        pieces = run.counters.get("pieces")
        if "split" in operation and pieces is not None:
            allowed = 1 + pieces
            if operation == "split":
                split_lines.append(f"- {size_label(size)}: {count(allocs)} allocations for "
                                   f"{count(pieces)} pieces")
        if allocs > allowed:
            misses.append(f"{operation} at {size_label(size)}: {count(allocs)} allocations "
                          f"> {count(allowed)}")
    if split_lines:
        print("\n## split's allocations (goal: at most 1 + pieces)\n")
        print("\n".join(split_lines))


def baseline_section(series, baseline, misses):
    """lexiweft's times against an earlier run's."""
    rows = []
    for key in sorted(series):
        operation, side, size = key
        if side != LEXIWEFT or key not in baseline:
            continue
        now, then = series[key], baseline[key]
        change = now.median() / then.median()
        slower = change > 1 + NOISE_FLOOR and now.quartiles()[0] > then.quartiles()[1]
        rows.append([operation, size_label(size), f"{then.median():.1f}", f"{now.median():.1f}",
                     f"{change:.2f}" + (" slower" if slower else "")])
        if slower:
            misses.append(f"{operation} at {size_label(size)}: {change:.2f} x the baseline's time")
    if rows:
        print("\n## lexiweft against the baseline (ns, medians)\n")
        print(f"Slower means by more than {NOISE_FLOOR:.0%} and with the middle halves of the "
              "two runs apart.\n")
        print(table(["operation", "size", "baseline", "now", "now / baseline"], rows))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", maxsplit=1)[0])
    parser.add_argument("json", help="output of lexiweft-bench --benchmark_format=json")
    parser.add_argument("--baseline", help="an earlier run's output, to compare lexiweft with")
    arguments = parser.parse_args()
    context, series = load(arguments.json)

    everything = comparisons(series)
    compared = {op: sizes for op, sizes in everything.items() if not op.startswith(GROWTH_PREFIX)}
    sizes = sorted({size for by_size in compared.values() for size in by_size})

    misses = []
    context_section(context)
    peer_section(compared, sizes)
    limit_section(compared, sizes)
    times_section(compared, sizes)
    std_goals(compared, misses)
    peer_goals(compared, misses)
    growth_section(everything, misses)
    allocation_check(series, misses)
    if arguments.baseline:
        baseline_section(series, load(arguments.baseline)[1], misses)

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
