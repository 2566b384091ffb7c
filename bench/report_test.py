#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks report.py on small hand-made benchmark outputs: the ratios it
takes, the peer it names and the goals it holds the run to."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

REPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "report.py")


def rounds(name, times, **counters):
    """The repetitions of one benchmark, one per round, in nanoseconds."""
    return [dict(name=name, run_name=name, run_type="iteration", repetition_index=i,
                 cpu_time=t, time_unit="ns", **counters) for i, t in enumerate(times)]


def run_report(benchmarks, baseline=None):
    """(exit status, output) of report.py on the given benchmarks."""
    with tempfile.TemporaryDirectory() as directory:
        paths = []
        for number, runs in enumerate([benchmarks] + ([baseline] if baseline else [])):
            path = os.path.join(directory, f"run{number}.json")
            with open(path, "w", encoding="utf-8") as stream:
                json.dump({"context": {"compiler": "test"}, "benchmarks": runs}, stream)
            paths.append(path)
        arguments = [sys.executable, REPORT, paths[0]]
        if baseline:
            arguments += ["--baseline", paths[1]]
        done = subprocess.run(arguments, capture_output=True, text=True, check=False)
        return done.returncode, done.stdout + done.stderr


class ReportTest(unittest.TestCase):
    def test_ratios_are_medians_of_per_round_ratios(self):
        # Per round: 1.0, 0.5, 2.0; the medians alone would give 20 / 15.
        status, output = run_report(
            rounds("copy/lexiweft/4096", [10, 20, 30], allocs=1)
            + rounds("copy/std/4096", [10, 40, 15], allocs=1)
            + rounds("copy/limit/4096", [5, 5, 5]))
        self.assertEqual(status, 0, output)
        self.assertIn("| copy | 1.00 std | 1 | 1 |", output)
        # limit / lexiweft per round: 0.5, 0.25, 0.17.
        self.assertIn("| copy | 0.25 |", output)

    def test_the_fastest_peer_is_named(self):
        status, output = run_report(
            rounds("justify/lexiweft/64", [30, 30, 30])
            + rounds("justify/std/64", [20, 20, 20])
            + rounds("justify/absl/64", [10, 10, 10])
            + rounds("justify/boost/64", [40, 40, 40]))
        self.assertEqual(status, 0, output)
        self.assertIn("| justify | 3.00 absl |", output)
        self.assertIn("| justify | 30 ns (absl 10 ns) |", output)

    def test_times_are_given_in_a_readable_unit(self):
        _, output = run_report(
            rounds("split/lexiweft/262144", [1.5e6] * 3) + rounds("split/std/262144", [2500] * 3))
        self.assertIn("| split | 1.5 ms (std 2.5 µs) |", output)

    def test_goals(self):
        cases = [
            ("index within its goals", 0, [],
             rounds("index/lexiweft/4096", [4] * 3) + rounds("index/std/4096", [10] * 3)
             + rounds("index/strstr/4096", [5] * 3)),
            ("index slower than a peer", 1, ["index at 4 KiB: 1.25 x strstr"],
             rounds("index/lexiweft/4096", [5] * 3) + rounds("index/std/4096", [20] * 3)
             + rounds("index/strstr/4096", [4] * 3)),
            ("index at 64 B slower than twice strstr", 1, ["index at 64 B: 2.50 x strstr"],
             rounds("index/lexiweft/64", [10] * 3) + rounds("index/std/64", [12] * 3)
             + rounds("index/strstr/64", [4] * 3)),
            ("concat slower than abseil", 1, ["concat3 at 64 B: 1.10 x abseil"],
             rounds("concat3/lexiweft/64", [11] * 3) + rounds("concat3/std/64", [12] * 3)
             + rounds("concat3/absl/64", [10] * 3)),
            ("concat without abseil is left unchecked", 0, [],
             rounds("concat3/lexiweft/64", [11] * 3) + rounds("concat3/std/64", [12] * 3)),
            ("against std::string, past 3 at 256 KiB", 1, ["mid at 256 KiB: 3.50 x std::string"],
             rounds("mid/lexiweft/262144", [35] * 3) + rounds("mid/std/262144", [10] * 3)),
            ("quadratic growth", 1, ["growth_times: growth 64.0"],
             rounds("growth_times/lexiweft/16384", [1] * 3)
             + rounds("growth_times/lexiweft/131072", [64] * 3)),
            ("the builder's growth above 9", 1, ["growth_build_builder: growth 10.0"],
             rounds("growth_build_builder/lexiweft/16384", [1] * 3)
             + rounds("growth_build_builder/lexiweft/131072", [10] * 3)),
            ("building by += is quadratic by design", 0, [],
             rounds("build_append/lexiweft/262144", [600] * 3)
             + rounds("build_append/std/262144", [1] * 3)
             + rounds("growth_build_append/lexiweft/16384", [1] * 3)
             + rounds("growth_build_append/lexiweft/131072", [64] * 3)),
            ("one allocation too many", 1, ["left at 64 B: 2 allocations > 1"],
             rounds("left/lexiweft/64", [1] * 3, allocs=2) + rounds("left/std/64", [1] * 3)),
            ("split_view within its goals", 0, [],
             rounds("split_view/lexiweft/64", [10] * 3, allocs=0)
             + rounds("split_view/absl/64", [10] * 3)
             + rounds("split_view_multi/lexiweft/4096", [4] * 3, allocs=0)
             + rounds("split_view_multi/absl/4096", [5] * 3)),
            ("split_view slower than abseil", 1,
             ["split_view at 64 B: 1.10 x abseil", "split_view_multi at 256 KiB: 0.90 x abseil"],
             rounds("split_view/lexiweft/64", [11] * 3) + rounds("split_view/absl/64", [10] * 3)
             + rounds("split_view_multi/lexiweft/262144", [9] * 3)
             + rounds("split_view_multi/absl/262144", [10] * 3)),
            ("split_view allocating", 1, ["split_view at 4 KiB: 1 allocations > 0"],
             rounds("split_view/lexiweft/4096", [1] * 3, allocs=1)
             + rounds("split_view/absl/4096", [10] * 3)),
            ("occurrences against a find loop", 1, ["occurrences at 4 KiB: 0.70 x std::string"],
             rounds("occurrences/lexiweft/4096", [7] * 3) + rounds("occurrences/std/4096", [10] * 3)
             + rounds("occurrences/lexiweft/262144", [5] * 3)
             + rounds("occurrences/std/262144", [10] * 3)),
            ("split: its array and one buffer per piece", 0, [],
             rounds("split/lexiweft/64", [1] * 3, allocs=9, pieces=8)
             + rounds("split/std/64", [1] * 3)),
        ]
        for name, expected_status, expected_misses, benchmarks in cases:
            with self.subTest(name):
                status, output = run_report(benchmarks)
                self.assertEqual(status, expected_status, output)
                verdict = "Goals missed:" if expected_status else "All goals met."
                self.assertIn(verdict, output)
                for miss in expected_misses:
                    self.assertIn(miss, output.split("Goals missed:")[-1])

    def test_baseline(self):
        cases = [
            ("the same time", 0, [10, 11, 12, 10, 11], [10, 11, 12, 10, 11]),
            ("slower within the noise", 0, [11, 12, 13, 11, 12], [10, 11, 12, 10, 11]),
            ("slower by a fifth", 1, [12, 13, 14, 12, 13], [10, 11, 12, 10, 11]),
        ]
        for name, expected_status, now, then in cases:
            with self.subTest(name):
                status, output = run_report(
                    rounds("copy/lexiweft/64", now) + rounds("copy/std/64", now),
                    baseline=rounds("copy/lexiweft/64", then))
                self.assertEqual(status, expected_status, output)
                self.assertEqual("x the baseline's time" in output, expected_status == 1)


if __name__ == "__main__":
    unittest.main()
