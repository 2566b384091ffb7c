#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws lexiweft-bench's JSON output as an SVG plot.

Usage: python3 bench/plot.py bench.json -o performance.svg

Per operation and size, the left panel shows lexiweft time / the fastest
peer's time on a logarithmic axis, as a bar from 1 (as fast as the peer):
to the left lexiweft is faster, to the right slower; each bar is labelled
with its ratio and the fastest peer. The right panel shows the fraction of
the limit, limit time / lexiweft time, where 1 is the speed of the C
library's block routines over the same bytes, each bar labelled with its
value. The operations are drawn in panels of a few at a time, each with
the legend of its own sizes and its tick labels above and below, so that
the plot reads as an image in a page as well as in a viewer. The numbers
are those of report.py, from the same file; the SVG is written by hand,
with no package beyond Python's own.
"""

import argparse
import math
import os
import sys
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import report  # noqa: E402  (report.py sits beside this script)

SIZE_COLOURS = ("#4e79a7", "#f28e2b", "#59a14f", "#b07aa1", "#9c755f", "#e15759")
BAR = 12  # height of one bar, room for its label
GROUP_GAP = 8  # space between operations
PANEL_ROWS = 8  # operations per panel at most, so that every axis is in sight
PANEL_HEAD = 64  # a panel's legend, axis names and tick labels above its bars
PANEL_FOOT = 26  # tick labels below its bars, and the gap to the next panel
LABEL_WIDTH = 170
RATIO_WIDTH = 520
LIMIT_WIDTH = 230
PANEL_GAP = 80
TOP = 56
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
        self.add(f"<rect x='{x:.1f}' y='{y:.1f}' width='{max(width, 0.5):.1f}' height='{BAR - 2}' "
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


def panels_of(rows):
    """The rows cut into panels of at most PANEL_ROWS, a family of
    operations (the name up to its first '_') kept whole where it fits."""
    families = []
    for row in rows:
        family = row[0].split("_", 1)[0]
        if families and families[-1][0] == family:
            families[-1][1].append(row)
        else:
            families.append((family, [row]))
    panels = [[]]
    for _, members in families:
        while members:
            if len(panels[-1]) + min(len(members), PANEL_ROWS) > PANEL_ROWS:
                panels.append([])
            room = PANEL_ROWS - len(panels[-1])
            panels[-1].extend(members[:room])
            members = members[room:]
    return [panel for panel in panels if panel]


class Axes:
    """Where a ratio and a fraction of the limit are drawn."""

    def __init__(self, rows):
        ratios = [cell[0] for _, cells in rows for cell in cells.values()]
        # The ratio axis runs over whole ticks, at least from 0.5 to 2 and at
        # most to 20, so that the ratios near 1 keep their room; ratios past
        # its ends are drawn to the end and marked.
        self.low = max([RATIO_TICKS[0]] + [t for t in RATIO_TICKS if t <= min(min(ratios), 0.5)])
        self.high = min([RATIO_MOST] + [t for t in RATIO_TICKS if t >= max(max(ratios), 2)])
        fractions = [cell[2] for _, cells in rows for cell in cells.values()
                     if cell[2] is not None]
        self.limit_high = max([1.0] + fractions)
        self.ratio_left = LABEL_WIDTH + 10
        self.limit_left = self.ratio_left + RATIO_WIDTH + PANEL_GAP
        self.width = self.limit_left + LIMIT_WIDTH + 60

    def ratio_x(self, value):
        clipped = min(max(value, self.low), self.high)
        return self.ratio_left + RATIO_WIDTH * math.log(clipped / self.low) / math.log(
            self.high / self.low)

    def limit_x(self, value):
        return self.limit_left + LIMIT_WIDTH * min(value, self.limit_high) / self.limit_high


def ratio_label(value, peer, axes):
    if value > axes.high:
        return f"> {number(value)} {peer}"
    if value < axes.low:
        return f"< {number(value)} {peer}"
    return f"{number(value)} {peer}"


def draw_ticks(svg, axes, top, bottom):
    """The grid of a panel, its tick labels above and below it."""
    for tick in (t for t in RATIO_TICKS if axes.low <= t <= axes.high):
        x = axes.ratio_x(tick)
        svg.line(x, top, x, bottom, "#888" if tick == 1 else "#e4e4e4", 1.2 if tick == 1 else 1)
        for y in (top - 6, bottom + 13):
            svg.text(x, y, f"{tick:g}", 10, "middle", "#555")
    for step in range(0, 11, 2):
        value = axes.limit_high * step / 10
        x = axes.limit_x(value)
        svg.line(x, top, x, bottom, "#e4e4e4")
        for y in (top - 6, bottom + 13):
            svg.text(x, y, f"{value:.1f}", 10, "middle", "#555")
    svg.line(axes.limit_x(1.0), top, axes.limit_x(1.0), bottom, "#888", 1.2, "3,2")
    svg.line(axes.ratio_left, bottom, axes.ratio_left + RATIO_WIDTH, bottom, "#888")
    svg.line(axes.limit_left, bottom, axes.limit_left + LIMIT_WIDTH, bottom, "#888")


def draw_operation(svg, axes, y, operation, cells, colours):
    """One operation's bars, one row per size it was measured at, each with
    its ratio and peer, or its fraction of the limit, written beside it. A
    faster bar's label sits right of the line at 1, so that it never runs
    into the operation's name."""
    sizes = [size for size in colours if size in cells]
    svg.text(axes.ratio_left - 8, y + BAR * len(sizes) / 2 + 4, operation, 11, "end")
    one = axes.ratio_x(1.0)
    for position, size in enumerate(sizes):
        value, peer, fraction = cells[size]
        top = y + position * BAR
        end = axes.ratio_x(value)
        label = f"{operation} at {report.size_label(size)}"
        svg.bar(min(one, end), top, abs(end - one), colours[size],
                f"{label}: {number(value)} x {report.PEER_NAMES[peer]}")
        svg.text(max(one, end) + 3, top + BAR - 3, ratio_label(value, peer, axes), 9,
                 colour="#444")
        if fraction is not None:
            fraction_end = axes.limit_x(fraction)
            svg.bar(axes.limit_left, top, fraction_end - axes.limit_left, colours[size],
                    f"{label}: {number(fraction)} of the limit")
            svg.text(fraction_end + 3, top + BAR - 3, number(fraction), 9, colour="#444")
    return len(sizes)


def draw_panel(svg, axes, top, panel, colours):
    """A panel: the legend of the sizes it shows, the axes' names and tick
    labels, then its operations. Returns where the next panel starts."""
    shown = {size: colour for size, colour in colours.items()
             if any(size in cells for _, cells in panel)}
    for i, (size, colour) in enumerate(shown.items()):
        x = 12 + i * 80
        svg.add(f"<rect x='{x}' y='{top}' width='12' height='10' fill='{colour}'/>")
        svg.text(x + 16, top + 9, report.size_label(size), 10)
    svg.text(axes.ratio_left, top + 28,
             "lexiweft time / fastest peer's time (log scale; left of 1 is faster)", 11,
             weight="bold")
    svg.text(axes.limit_left, top + 28, "fraction of the limit", 11, weight="bold")
    bars_top = top + PANEL_HEAD
    y = bars_top
    for index, (operation, cells) in enumerate(panel):
        group = BAR * sum(1 for size in shown if size in cells) + GROUP_GAP
        if index % 2 == 1:
            svg.add(f"<rect x='4' y='{y - GROUP_GAP / 2:.1f}' width='{axes.width - 8}' "
                    f"height='{group}' fill='#f6f6f6'/>")
        draw_operation(svg, axes, y, operation, cells, shown)
        y += group
    draw_ticks(svg, axes, bars_top - 14, y)
    return y + PANEL_FOOT + 12


def draw(context, series):
    rows = rows_of(series)
    if not rows:
        sys.exit("no operation has both a lexiweft and a peer side")
    sizes = sorted({size for _, cells in rows for size in cells})
    colours = {size: SIZE_COLOURS[i % len(SIZE_COLOURS)] for i, size in enumerate(sizes)}
    axes = Axes(rows)
    svg = Svg()
    svg.text(12, 22, "lexiweft against its peers, per operation and size", 15, weight="bold")
    versions = ", ".join(f"{name} {context[name]}" for name in ("compiler", "c library", "abseil",
                                                                "boost") if name in context)
    svg.text(12, 40, f"One run on {context.get('host_name', '?')}, {context.get('date', '?')}: "
             f"{context.get('num_cpus', '?')} CPUs at {context.get('mhz_per_cpu', '?')} MHz; "
             f"{versions}. Medians of per-round ratios.", 10, colour="#555")
    top = TOP
    for panel in panels_of(rows):
        top = draw_panel(svg, axes, top, panel, colours)
    return svg.document(axes.width, top)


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
