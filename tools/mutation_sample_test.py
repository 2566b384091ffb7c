#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Checks mutation_sample.py's mutation operators on a snippet: which
mutants each makes, the text each leaves, and what none may touch."""

import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import mutation_sample  # noqa: E402  pylint: disable=wrong-import-position

SNIPPET = """\
#include <vector>
#if LIMIT > 2
#endif
// n < 3 in a comment, and f(x); too
struct part {
  part();
  part(const char* text, int n = 1);
};
int f(std::vector<int>& v, int n) {
  if (n < 3) {
    return 0;
  }
  while (v.size() != 0U && n >= 'a') {
    v.pop_back();
    g(v, "a < b", R"(x == y)");
  }
  if (int k = n; k == 1) {
    n = k;
  }
  int m =
      h(n);
  return n << 1;
}
"""

# In the order of the snippet's text: the default argument of a
# declaration is a literal like any other; the constructor declarations,
# the continued statement `h(n);` and whatever the comment, the literals
# and the preprocessor lines hold are no mutants.
EXPECTED = [
    ("literal + 1", "1", "2"),
    ("literal - 1", "1", "0"),
    ("negated condition", "n < 3", "!(n < 3)"),
    ("swapped comparison", "<", "<="),
    ("literal + 1", "3", "4"),
    ("literal - 1", "3", "2"),
    ("dropped early return", "    return 0;\n", ""),
    ("literal + 1", "0", "1"),
    ("negated condition", "v.size() != 0U && n >= 'a'", "!(v.size() != 0U && n >= 'a')"),
    ("swapped comparison", "!=", "=="),
    ("literal + 1", "0U", "1U"),
    ("swapped comparison", ">=", ">"),
    ("dropped call", "    v.pop_back();\n", ""),
    ("dropped call", '    g(v, "a < b", R"(x == y)");\n', ""),
    ("negated condition", "k == 1", "!(k == 1)"),
    ("swapped comparison", "==", "!="),
    ("literal + 1", "1", "2"),
    ("literal - 1", "1", "0"),
    ("literal + 1", "1", "2"),
    ("literal - 1", "1", "0"),
]


class OperatorTest(unittest.TestCase):
    def setUp(self):
        self.mutants = mutation_sample.mutants_of("snippet.cpp", SNIPPET)

    def test_each_operator_finds_what_it_should_and_nothing_else(self):
        found = [(m.operator, m.original, m.replacement) for m in self.mutants]
        self.assertEqual(found, EXPECTED)

    def test_a_mutant_changes_its_place_alone(self):
        negated = [m for m in self.mutants if m.operator == "negated condition"][0]
        self.assertEqual(negated.line, 10)
        mutated = negated.apply(SNIPPET)
        self.assertEqual(mutated, SNIPPET.replace("if (n < 3)", "if (!(n < 3))"))
        dropped = [m for m in self.mutants if m.operator == "dropped early return"][0]
        self.assertEqual(dropped.apply(SNIPPET), SNIPPET.replace("    return 0;\n", ""))

    def test_comments_literals_and_preprocessor_lines_are_blanked_in_place(self):
        code = mutation_sample.code_only(SNIPPET)
        self.assertEqual(len(code), len(SNIPPET))
        self.assertEqual(code.count("\n"), SNIPPET.count("\n"))
        for hidden in ("#include", "LIMIT", "a comment", "a < b", "x == y", "'a'"):
            self.assertNotIn(hidden, code)

    def test_the_same_seed_picks_the_same_sample(self):
        def pick(seed):
            return [m.describe() for m in random.Random(seed).sample(self.mutants, 5)]

        self.assertEqual(pick(7), pick(7))
        self.assertNotEqual(pick(7), pick(8))

    def test_the_library_has_mutants_of_every_kind(self):
        kinds = {m.operator for m in mutation_sample.every_mutant(mutation_sample.ROOT)}
        self.assertEqual(kinds, {e[0] for e in EXPECTED})


if __name__ == "__main__":
    unittest.main()
