#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Samples mutants of the library's sources and runs the fast tests on each.

Every place in string/src and the public headers where one small change
applies is a candidate: a comparison swapped for its neighbour (< and <=,
> and >=, == and !=), an integer literal one more or one less, an if or
while condition negated, an early return or a call statement dropped. A
seed and a sample size pick some of them. The source tree is copied once
into a scratch directory of its own; each mutant is applied there, the
fast tests (the unit, allocation, search and corpus-replay tests: no
demonstration, no benchmarks) are built in that copy's build directory and
run with a timeout, and the file is put back. A mutant is killed when the
build succeeds and a test fails or times out, survives when every test
passes, and did not build when the build fails. The block tests of another
processor family than this machine's are not built here and not mutated.

    python3 tools/mutation_sample.py --seed 1 --sample 20 --jobs 3

The same seed over the same sources picks the same mutants.
"""

import argparse
import collections
import os
import platform
import random
import re
import shutil
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The library's sources and headers. fmt.hpp is left out: its tests are
# skipped unless {fmt} is installed, so its mutants would all survive.
SOURCE_DIRECTORIES = ["string/src", "string/include/lexiweft", "string/include/lexiweft/internal"]
LEFT_OUT = {"string/include/lexiweft/fmt.hpp"}
# The block tests of one processor family, which no other builds: their
# mutants would survive untested elsewhere.
BUILT_ON = {
    "string/src/search_avx2.cpp": ("x86_64", "amd64"),
    "string/src/search_sse2.cpp": ("x86_64", "amd64"),
    "string/src/search_neon.cpp": ("aarch64", "arm64"),
}

# What the copy needs to configure and build the tests.
COPIED = ["CMakeLists.txt", "cmake", "string", "tests", "fuzz", "bench", "demo", "tools"]

CONFIGURE_OPTIONS = [
    "-DCMAKE_BUILD_TYPE=Release",
    "-DLEXIWEFT_BUILD_DEMO=OFF",
    "-DLEXIWEFT_BUILD_BENCHMARKS=OFF",
    "-DLEXIWEFT_INSTALL=OFF",
]

SWAPPED = {"<": "<=", "<=": "<", ">": ">=", ">=": ">", "==": "!=", "!=": "=="}
# A comparison as clang-format writes it, with a space on either side; a
# template's angle brackets and the shift operators have none.
COMPARISON = re.compile(r"(?<= )(<=|>=|==|!=|<|>)(?= )")
LITERAL = re.compile(r"(?<![\w.'])(\d+)([uUlL]*)(?![\w.'])")
CONDITION = re.compile(r"\b(if|while)\s*\(")
RETURN = re.compile(r"^\s*return\b[^;]*;\s*$")
CALL = re.compile(r"^\s*(?:[A-Za-z_][\w]*(?:::|\.|->))*[A-Za-z_]\w*\s*\(.*\);\s*$")
NOT_CALLS = {"return", "delete", "throw", "if", "while", "for", "switch", "sizeof",
             "static_assert", "using", "typedef", "case", "new", "decltype", "alignas"}


class Mutant:
    """One change: `original` at `offset` in `path` becomes `replacement`."""

    def __init__(self, path, text, offset, original, replacement, operator):
        self.path = path
        self.offset = offset
        self.original = original
        self.replacement = replacement
        self.operator = operator
        self.line = text.count("\n", 0, offset) + 1
        self.column = offset - text.rfind("\n", 0, offset)
        self.result = None
        self.timed_out = False

    def apply(self, text):
        """`text` with this change made."""
        end = self.offset + len(self.original)
        assert text[self.offset:end] == self.original
        return text[:self.offset] + self.replacement + text[end:]

    def describe(self):
        before = " ".join(self.original.split())
        after = " ".join(self.replacement.split()) or "(dropped)"
        return f"{self.path}:{self.line}:{self.column}: {self.operator}: {before} -> {after}"


def code_only(text):
    """`text` with comments, string and character literals and preprocessor
    lines blanked out, each byte replaced by a space and newlines kept, so
    that offsets in it are offsets in `text`."""
    out = list(text)
    i = 0
    n = len(text)
    at_line_start = True
    while i < n:
        c = text[i]
        if at_line_start and c == "#":
            j = i
            while j < n and text[j] != "\n":
                # A line ending in a backslash goes on.
                if text[j] == "\\" and j + 1 < n and text[j + 1] == "\n":
                    j += 1
                j += 1
            for k in range(i, j):
                if out[k] != "\n":
                    out[k] = " "
            i = j
            continue
        if c == "\n":
            at_line_start = True
            i += 1
            continue
        if not c.isspace():
            at_line_start = False
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
        elif text.startswith('R"', i) and (i == 0 or not re.match(r"\w", text[i - 1])):
            close = text.index("(", i)
            delimiter = text[i + 2:close]
            j = text.index(")" + delimiter + '"', close) + len(delimiter) + 2
        elif c in "\"'" and not (c == "'" and i > 0 and text[i - 1].isalnum()):
            # A quote after a digit or a letter is a digit separator, as in
            # 1'000; the library writes no prefixed character literals.
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            j += 1
        else:
            i += 1
            continue
        for k in range(i, min(j, n)):
            if out[k] != "\n":
                out[k] = " "
        i = j
    return "".join(out)


def matching_paren(code, open_at):
    """The offset of the parenthesis that closes the one at `open_at`."""
    depth = 0
    for i in range(open_at, len(code)):
        if code[i] == "(":
            depth += 1
        elif code[i] == ")":
            depth -= 1
            if depth == 0:
                return i
    return -1


def line_spans(code):
    """(start, end) of each line of `code`, the newline left out."""
    start = 0
    for line in code.split("\n"):
        yield start, start + len(line)
        start += len(line) + 1


def mutants_of(path, text):
    """Every mutant of one file's text, in the order they occur."""
    code = code_only(text)
    found = []

    def add(offset, original, replacement, operator):
        found.append(Mutant(path, text, offset, original, replacement, operator))

    for m in COMPARISON.finditer(code):
        add(m.start(), m.group(1), SWAPPED[m.group(1)], "swapped comparison")

    for m in LITERAL.finditer(code):
        value = int(m.group(1), 8 if len(m.group(1)) > 1 and m.group(1)[0] == "0" else 10)
        suffix = m.group(2)
        add(m.start(), m.group(0), f"{value + 1}{suffix}", "literal + 1")
        if value > 0:
            add(m.start(), m.group(0), f"{value - 1}{suffix}", "literal - 1")

    for m in CONDITION.finditer(code):
        open_at = m.end() - 1
        close_at = matching_paren(code, open_at)
        if close_at < 0:
            continue
        inside = code[open_at + 1:close_at]
        # An init-statement stays; the condition after it is negated.
        start = open_at + 1 + inside.rfind(";") + 1 if ";" in inside else open_at + 1
        condition = text[start:close_at]
        if not condition.strip():
            continue
        lead = len(condition) - len(condition.lstrip())
        add(start + lead, condition[lead:], f"!({condition[lead:]})", "negated condition")

    lines = list(line_spans(code))
    previous_code = None
    for start, end in lines:
        line = code[start:end]
        if not line.strip():
            continue
        previous = previous_code
        previous_code = line.strip()
        if previous is None or not previous.endswith("{"):
            in_if_block = False
        else:
            in_if_block = re.match(r"^(\} )?(else\b|if\b)", previous) is not None
        if RETURN.match(line) and in_if_block:
            add(start, text[start:end + 1], "", "dropped early return")
            continue
        # A call statement starts a statement: the line before ends one.
        starts_statement = previous is None or previous[-1] in ";{}:"
        if (starts_statement and CALL.match(line) and
                matching_paren(line, line.index("(")) == len(line.rstrip()) - 2):
            first = re.match(r"\s*([A-Za-z_]\w*)", line).group(1)
            if first not in NOT_CALLS and not declares(code, line):
                add(start, text[start:end + 1], "", "dropped call")
    found.sort(key=lambda mutant: mutant.offset)
    return found


def declares(code, line):
    """Whether a line that reads as a call statement declares a constructor
    instead: its name is a class of the file, or what it passes reads as
    parameters, a type and a name."""
    name = re.match(r"\s*([\w:.>-]*?)(\w+)\s*\(", line)
    if name.group(1) == "" and re.search(rf"\b(class|struct)\s+(\w+\s+)?{name.group(2)}\b", code):
        return True
    inside = line[line.index("(") + 1:line.rindex(")")]
    return any(re.match(r"^\s*(const\s+)?[\w:<>]+[\s*&]+\w+\s*(=.*)?$", part)
               for part in inside.split(","))


def library_sources(root):
    """The files that are mutated, relative to `root`."""
    files = []
    for directory in SOURCE_DIRECTORIES:
        for name in sorted(os.listdir(os.path.join(root, directory))):
            relative = f"{directory}/{name}"
            machines = BUILT_ON.get(relative)
            if machines and platform.machine().lower() not in machines:
                continue
            if name.endswith((".cpp", ".hpp")) and relative not in LEFT_OUT:
                files.append(relative)
    return files


def every_mutant(root):
    mutants = []
    for path in library_sources(root):
        with open(os.path.join(root, path), encoding="utf-8") as stream:
            mutants += mutants_of(path, stream.read())
    return mutants


def run(command, timeout=None, cwd=None):
    """(exit status, output) of a command; None as the status if it timed out."""
    try:
        done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                              text=True, timeout=timeout, check=False)
        return done.returncode, done.stdout
    except subprocess.TimeoutExpired as expired:
        output = expired.stdout or ""
        return None, output if isinstance(output, str) else output.decode(errors="replace")


class Workspace:
    """The scratch copy of the sources and its build directory."""

    def __init__(self, work, jobs):
        self.source = os.path.join(work, "source")
        self.build = os.path.join(work, "build")
        self.jobs = jobs
        if os.path.isdir(self.source):
            shutil.rmtree(self.source)
        os.makedirs(self.source)
        # Copied with fresh modification times, so that nothing built from
        # a mutant by an earlier, interrupted run looks up to date.
        for name in COPIED:
            origin = os.path.join(ROOT, name)
            if os.path.isdir(origin):
                shutil.copytree(origin, os.path.join(self.source, name), copy_function=shutil.copy,
                                ignore=shutil.ignore_patterns("__pycache__"))
            else:
                shutil.copy(origin, os.path.join(self.source, name))

    def configure(self):
        return run(["cmake", "-S", self.source, "-B", self.build] + CONFIGURE_OPTIONS)

    def build_tests(self):
        return run(["cmake", "--build", self.build, "--parallel", str(self.jobs)])

    def test(self, timeout):
        # Each test gets the whole timeout; the run as a whole twice that.
        return run(["ctest", "--test-dir", self.build, "--parallel", str(self.jobs),
                    "--timeout", str(timeout), "--stop-on-failure"], timeout=2 * timeout)

    def write(self, path, text):
        # A fresh modification time, so that the build sees every change,
        # putting the original back included.
        with open(os.path.join(self.source, path), "w", encoding="utf-8") as stream:
            stream.write(text)


def judge(workspace, mutant, original, timeout):
    """Applies one mutant in the copy, builds, tests and puts the file back."""
    workspace.write(mutant.path, mutant.apply(original))
    try:
        status, _ = workspace.build_tests()
        if status != 0:
            return "did not build"
        status, output = workspace.test(timeout)
        mutant.timed_out = status is None or "***Timeout" in output
        return "survived" if status == 0 else "killed"
    finally:
        workspace.write(mutant.path, original)


def report(mutants):
    """The table per file and the survivors, as text."""
    columns = ["killed", "survived", "did not build"]
    tally = collections.OrderedDict()
    for mutant in sorted(mutants, key=lambda m: m.path):
        tally.setdefault(mutant.path, collections.Counter())[mutant.result] += 1
    width = max([len("file")] + [len(path) for path in tally])
    lines = [f"{'file':<{width}}  " + "  ".join(columns)]
    total = collections.Counter()
    for path, counts in tally.items():
        total.update(counts)
        lines.append(f"{path:<{width}}  " +
                     "  ".join(f"{counts[c]:>{len(c)}}" for c in columns))
    lines.append(f"{'all':<{width}}  " + "  ".join(f"{total[c]:>{len(c)}}" for c in columns))
    survivors = sorted((m for m in mutants if m.result == "survived"),
                       key=lambda m: (m.path, m.offset))
    if survivors:
        lines += ["", "survived:"] + ["  " + m.describe() for m in survivors]
    return "\n".join(lines)


def main(arguments):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--seed", type=int, required=True, help="picks the sample")
    parser.add_argument("--sample", type=int, default=20, help="how many mutants (default 20)")
    parser.add_argument("--jobs", type=int, default=3,
                        help="parallel build and test jobs (default 3)")
    parser.add_argument("--timeout", type=int, default=0,
                        help="seconds each test may take (default: 10 times the unmutated run, "
                             "at least 60)")
    parser.add_argument("--work", default=os.path.join(ROOT, "build-mutants"),
                        help="scratch directory for the copy and its build (default build-mutants)")
    parser.add_argument("--list", action="store_true",
                        help="print the sampled mutants and stop, without building")
    options = parser.parse_args(arguments)

    candidates = every_mutant(ROOT)
    sample = random.Random(options.seed).sample(candidates, min(options.sample, len(candidates)))
    print(f"{len(candidates)} candidate mutants in {len(library_sources(ROOT))} files; "
          f"sampled {len(sample)} with seed {options.seed}", flush=True)
    if options.list:
        for mutant in sample:
            print("  " + mutant.describe())
        return 0

    workspace = Workspace(options.work, options.jobs)
    for step in (workspace.configure, workspace.build_tests):
        status, output = step()
        if status != 0:
            print(output, file=sys.stderr)
            print("the unmutated sources do not configure and build", file=sys.stderr)
            return 2
    started = time.monotonic()
    status, output = workspace.test(timeout=3600)
    baseline = time.monotonic() - started
    if status != 0:
        print(output, file=sys.stderr)
        print("the unmutated sources fail their tests; no mutant can be judged", file=sys.stderr)
        return 2
    timeout = options.timeout or max(60, int(10 * baseline))
    print(f"unmutated tests pass in {baseline:.1f} s; each test may take {timeout} s", flush=True)

    originals = {}
    # Mutants of one file one after another, so that fewer objects rebuild.
    for number, mutant in enumerate(sorted(sample, key=lambda m: (m.path, m.offset)), 1):
        if mutant.path not in originals:
            with open(os.path.join(workspace.source, mutant.path), encoding="utf-8") as stream:
                originals[mutant.path] = stream.read()
        started = time.monotonic()
        mutant.result = judge(workspace, mutant, originals[mutant.path], timeout)
        result = "timed out" if mutant.timed_out else mutant.result
        print(f"[{number}/{len(sample)}] {result:<13} {time.monotonic() - started:5.0f} s  "
              f"{mutant.describe()}", flush=True)
    print()
    print(report(sample))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
