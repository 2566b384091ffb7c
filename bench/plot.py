#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws lexiweft-bench's JSON output as an SVG plot.

Usage: python3 bench/plot.py bench.json -o performance.svg

Per operation and size, the left panel shows lexiweft time / the fastest
peer's time on a logarithmic axis, as a bar from 1 (as fast as the peer):
to the left lexiweft is faster, to the right slower; the fastest peer is
named at the bar's end. The right panel shows the fraction of the limit,
limit time / lexiweft time, where 1 is the speed of the C library's block
routines over the same bytes. The numbers are those of report.py, from the
same file; the SVG is written by hand, with no package beyond Python's own.
"""

import argparse
import math
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402  (report.py sits beside this script)

SIZE_COLOURS = ("#4e79a7", "#f28e2b", "#59a14f", "#b07aa1", "#9c755f", "#e15759")
BAR = 7  # height of one bar
GROUP_GAP = 9  # space between operations
LABEL_WIDTH = 150
RATIO_WIDTH = 470
LIMIT_WIDTH = 230
PANEL_GAP = 70
TOP = 92
FONT = "font-family='DejaVu Sans, Verdana, sans-serif'"
RATIO_TICKS = (0.01, 0.02, 0.05, 0.1, 0.2, 0.5, 1, 2, 5, 10, 20)
RATIO_MOST = RATIO_TICKS[-1]


def number(value):
    return f"{value:.3g}"


class Svg:
    def __init__(self):
        self.parts = []

    def add(self, element):
        self.parts.append(element)

    def text(self, x, y, content, size=11, anchor="start", colour="#222", weight="normal"):
        self.add(f"<text x='{x:.1f}' y='{y:.1f}' font-size='{size}' text-anchor='{anchor}' "
                 f"fill='{colour}' font-weight='{weight}' {FONT}>{escape(content)}</text>")

    def line(self, x1, y1, x2, y2, colour="#ccc", width=1, dash=None):
        dashed = f" stroke-dasharray='{dash}'" if dash else ""
        self.add(f"<line x1='{x1:.1f}' y1='{y1:.1f}' x2='{x2:.1f}' y2='{y2:.1f}' "
                 f"stroke='{colour}' stroke-width='{width}'{dashed}/>")

    def bar(self, x, y, width, colour, tooltip):
        self.add(f"<rect x='{x:.1f}' y='{y:.1f}' width='{max(width, 0.5):.1f}' height='{BAR - 1}' "
                 f"fill='{colour}'><title>{escape(tooltip)}</title></rect>")

    def document(self, width, height):
        head = (f"<svg xmlns='http://www.w3.org/2000/svg' width='{width}' height='{height}' "
                f"viewBox='0 0 {width} {height}'>")
        background = f"<rect width='{width}' height='{height}' fill='white'/>"
        # The licence line that every file of the project carries.
        licence = "<!-- SPDX-License-Identifier: MIT -->"
        return "\n".join([licence, head, background] + self.parts + ["</svg>", ""])


def rows_of(series):
    """[(operation, {size: (ratio, peer, fraction)})], growth series apart."""
    rows = []
    for operation, by_size in sorted(report.comparisons(series).items()):
        if operation.startswith(report.GROWTH_PREFIX):
            continue
        cells = {}
        for size, here in by_size.items():
            value, peer = here.ratio_to("fastest")
            if value is not None:
                cells[size] = (value, peer, here.limit_fraction())
        if cells:
            rows.append((operation, cells))
    return rows


def draw(context, series):
    rows = rows_of(series)
    if not rows:
        sys.exit("no operation has both a lexiweft and a peer side")
    sizes = sorted({size for _, cells in rows for size in cells})
    colours = {size: SIZE_COLOURS[i % len(SIZE_COLOURS)] for i, size in enumerate(sizes)}
    ratios = [cell[0] for _, cells in rows for cell in cells.values()]
    # The axis runs over whole ticks, at least from 0.5 to 2 and at most to
    # 20, so that the ratios near 1 keep their room; ratios past its ends
    # are drawn to the end and marked with their value.
    low = max([RATIO_TICKS[0]] + [t for t in RATIO_TICKS if t <= min(min(ratios), 0.5)])
    high = min([RATIO_MOST] + [t for t in RATIO_TICKS if t >= max(max(ratios), 2)])
    fractions = [cell[2] for _, cells in rows for cell in cells.values() if cell[2] is not None]
    limit_high = max([1.0] + fractions)

    ratio_left = LABEL_WIDTH + 60  # room for the label at the end of the shortest bars
    limit_left = ratio_left + RATIO_WIDTH + PANEL_GAP

    def ratio_x(value):
        clipped = min(max(value, low), high)
        return ratio_left + RATIO_WIDTH * math.log(clipped / low) / math.log(high / low)

    def limit_x(value):
        return limit_left + LIMIT_WIDTH * min(value, limit_high) / limit_high

    group = BAR * len(sizes) + GROUP_GAP
    bottom = TOP + group * len(rows)
    height = bottom + 40
    width = limit_left + LIMIT_WIDTH + 40
    svg = Svg()

    svg.text(12, 22, "lexiweft against its peers, per operation and size", 15, weight="bold")
    versions = ", ".join(f"{name} {context[name]}" for name in ("compiler", "c library", "abseil",
                                                                "boost") if name in context)
    svg.text(12, 40, f"One run on {context.get('host_name', '?')}, {context.get('date', '?')}: "
             f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
             f"{versions}. Medians of per-round ratios.", 10, colour="#555")
    for i, size in enumerate(sizes):
        x = 12 + i * 90
        svg.add(f"<rect x='{x}' y='50' width='12' height='10' fill='{colours[size]}'/>")
        svg.text(x + 16, 59, report.size_label(size), 10)
    svg.text(ratio_left, TOP - 14,
             "lexiweft time / fastest peer's time (log scale; left of 1 is faster)", 11,
             weight="bold")
    svg.text(limit_left, TOP - 14, "fraction of the limit", 11, weight="bold")

    for tick in (t for t in RATIO_TICKS if low <= t <= high):
        x = ratio_x(tick)
        svg.line(x, TOP - 6, x, bottom, "#888" if tick == 1 else "#e4e4e4", 1.2 if tick == 1 else 1)
        svg.text(x, bottom + 14, f"{tick:g}", 9, "middle", "#555")
    for step in range(0, 11, 2):
        value = limit_high * step / 10
        x = limit_x(value)
        svg.line(x, TOP - 6, x, bottom, "#e4e4e4")
        svg.text(x, bottom + 14, f"{value:.1f}", 9, "middle", "#555")
    svg.line(limit_x(1.0), TOP - 6, limit_x(1.0), bottom, "#888", 1.2, "3,2")

    for index, (operation, cells) in enumerate(rows):
        y = TOP + index * group
        if index % 2 == 1:
            svg.add(f"<rect x='4' y='{y - GROUP_GAP / 2:.1f}' width='{width - 8}' "
                    f"height='{group}' fill='#f6f6f6'/>")
        svg.text(ratio_left - 8, y + BAR * len(sizes) / 2 + 4, operation, 11, "end")
        for position, size in enumerate(sizes):
            if size not in cells:
                continue
            value, peer, fraction = cells[size]
            top = y + position * BAR
            one, end = ratio_x(1.0), ratio_x(value)
            label = f"{operation} at {report.size_label(size)}"
            svg.bar(min(one, end), top, abs(end - one), colours[size],
                    f"{label}: {number(value)} x {report.PEER_NAMES[peer]}")
            clipped = value > high or value < low
            label_text = f"{'>' if value > high else '<'} {number(value)} {peer}" if clipped else peer
            svg.text(end + (3 if value >= 1 else -3), top + BAR - 1.5, label_text, 7,
                     "start" if value >= 1 else "end", "#666")
            if fraction is not None:
                svg.bar(limit_left, top, limit_x(fraction) - limit_left, colours[size],
                        f"{label}: {number(fraction)} of the limit")
    svg.line(ratio_left, bottom, ratio_left + RATIO_WIDTH, bottom, "#888")
    svg.line(limit_left, bottom, limit_left + LIMIT_WIDTH, bottom, "#888")
    return svg.document(width, height)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n", maxsplit=1)[0])
    parser.add_argument("json", help="output of lexiweft-bench --benchmark_format=json")
    parser.add_argument("-o", "--output", required=True, help="the SVG file to write")
    arguments = parser.parse_args()
    context, series = report.load(arguments.json)
    with open(arguments.output, "w", encoding="utf-8") as stream:
        stream.write(draw(context, series))
    return 0


if __name__ == "__main__":
    sys.exit(main())
