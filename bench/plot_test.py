#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks that plot.py draws well-formed SVG with one bar per operation,
size and panel, labels every bar with its value, marks the ratios that fall
past its axis, and gives every panel its own tick labels and legend."""

import json
import os
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ElementTree

PLOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "plot.py")
SVG = "{http://www.w3.org/2000/svg}"


def rounds(name, times):
    return [dict(name=name, run_name=name, run_type="iteration", repetition_index=i,
                 cpu_time=t, time_unit="ns") for i, t in enumerate(times)]


def draw(benchmarks):
    """The SVG that plot.py writes for these benchmark rows."""
    with tempfile.TemporaryDirectory() as directory:
        source = os.path.join(directory, "bench.json")
        target = os.path.join(directory, "bench.svg")
        with open(source, "w", encoding="utf-8") as stream:
            json.dump({"context": {"host_name": "test"}, "benchmarks": benchmarks}, stream)
        subprocess.run([sys.executable, PLOT, source, "-o", target], check=True)
        with open(target, encoding="utf-8") as stream:
            return stream.read()


class PlotTest(unittest.TestCase):
    def test_bars_tooltips_and_clipped_ratios(self):
        benchmarks = (rounds("copy/lexiweft/64", [10] * 3) + rounds("copy/std/64", [20] * 3)
                      + rounds("copy/limit/64", [5] * 3)
                      + rounds("copy/lexiweft/4096", [30] * 3) + rounds("copy/std/4096", [10] * 3)
                      + rounds("build_append/lexiweft/4096", [5000] * 3)
                      + rounds("build_append/std/4096", [1] * 3)
                      + rounds("growth_times/lexiweft/16384", [1] * 3))
        text = draw(benchmarks)
        self.assertIn("SPDX-License-Identifier: MIT", text.splitlines()[0])
        root = ElementTree.fromstring(text)
        tooltips = [title.text for title in root.iter(SVG + "title")]
        self.assertEqual(sorted(tooltips), sorted([
            "copy at 64 B: 0.5 x std::string", "copy at 64 B: 0.5 of the limit",
            "copy at 4 KiB: 3 x std::string", "build_append at 4 KiB: 5e+03 x std::string"]))
        labels = [node.text for node in root.iter(SVG + "text")]
        self.assertIn("> 5e+03 std", labels)  # past the axis' end, so marked with its value
        self.assertNotIn("growth_times", labels)
        self.assertIn("0.5 std", labels)  # every bar is labelled with its ratio
        self.assertIn("3 std", labels)

    def test_each_panel_has_its_ticks_and_only_its_sizes(self):
        # Nine operations make two panels: eight at 64 B, one at 4 KiB.
        benchmarks = []
        for number in range(8):
            benchmarks += rounds(f"index_{number}/lexiweft/64", [10] * 3)
            benchmarks += rounds(f"index_{number}/std/64", [20] * 3)
        benchmarks += rounds("split/lexiweft/4096", [10] * 3) + rounds("split/absl/4096", [5] * 3)
        root = ElementTree.fromstring(draw(benchmarks))
        labels = [node.text for node in root.iter(SVG + "text")]
        self.assertEqual(labels.count("1"), 4)  # the ratio axis' 1, above and below each panel
        self.assertEqual(labels.count("64 B"), 1)
        self.assertEqual(labels.count("4 KiB"), 1)
        self.assertEqual(labels.count("fraction of the limit"), 2)


if __name__ == "__main__":
    unittest.main()
