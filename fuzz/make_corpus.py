#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the differential fuzz target into corpus/.

Each seed is a small program in the encoding that program_reader.hpp
describes, built from the library's documented cases: the tables of
results, the edge cases of every argument range, and calls whose arguments
alias one another. The fuzzer starts from these; the replay test keeps
them checked in every ordinary build.

Run it from anywhere: python3 fuzz/make_corpus.py
"""

import pathlib
import struct

INT_MIN = -(2**31)
INT_MAX = 2**31 - 1

# Must match special_ints in program_reader.hpp, in order.
SPECIAL = [
    INT_MIN, INT_MIN + 1, int(INT_MIN / 2), -1000000, -65536, -32768, -10001,
    -10000, -257, -256, 128, 200, 255, 256,
    257, 1000, 4096, 9999, 10000, 10001, 32767,
    32768, 65536, INT_MAX // 3, INT_MAX // 3 + 1, INT_MAX // 2, INT_MAX // 2 + 1,
    INT_MAX - 256, INT_MAX - 2, INT_MAX - 1, INT_MAX,
]

# The slots start as: s0 "", s1 "Hello World.", s2 "d:\prog\kestro\str",
# s3 " \t ab \r\n".
S0, S1, S2, S3 = range(4)


def num(v):
    if -96 <= v <= 127:
        return bytes([v + 0x60])
    if v in SPECIAL:
        return bytes([0xE0 + SPECIAL.index(v)])
    return bytes([0xFF]) + struct.pack("<i", v)


def b(text):
    return text.encode("latin-1") if isinstance(text, str) else bytes(text)


# Text arguments.
def lit(text):
    data = b(text)
    assert len(data) < 64
    return bytes([0, len(data)]) + data


NULL = bytes([1])


def tail(slot, pos):
    return bytes([2 | slot << 2]) + num(pos)


def whole(slot):
    return bytes([3 | slot << 2])


# String arguments: a slot, or a temporary made from a text.
def ref(slot):
    return bytes([slot << 1])


def temp(text_arg):
    return bytes([1]) + text_arg


def op(code, d, *args):
    return bytes([code, d]) + b"".join(args)


def string_empty(d): return op(0, d)
def string_char(d, c, n): return op(1, d, bytes([c if isinstance(c, int) else ord(c)]), num(n))
def string_text(d, t, m): return op(2, d, t, num(m))
def string_copy(d, a, m): return op(3, d, bytes([a]), num(m))
def move_construct(d, a): return op(4, d, bytes([a]))
def assign(d, a): return op(5, d, bytes([a]))
def move_assign(d, a): return op(6, d, bytes([a]))
def assign_text(d, t): return op(7, d, t)
def assign_char(d, c): return op(8, d, bytes([c if isinstance(c, int) else ord(c)]))
def append_char(d, c): return op(9, d, bytes([c if isinstance(c, int) else ord(c)]))
def append_text(d, t): return op(10, d, t)
def append_string(d, s): return op(11, d, s)
def join_text(d, a, t): return op(12, d, bytes([0, a]), t)
def text_join(d, t, a): return op(12, d, bytes([1, a]), t)
def join_string(d, a, s): return op(12, d, bytes([2, a]), s)
def times(d, a, n): return op(13, d, bytes([a]), num(n))
def times_assign(d, n): return op(14, d, num(n))


def left(d, a, n, free=False): return op(15, d, bytes([3 if free else 0, a]), num(n))
def mid(d, a, p, n, free=False): return op(15, d, bytes([4 if free else 1, a]), num(p), num(n))
def right(d, a, n, free=False): return op(15, d, bytes([5 if free else 2, a]), num(n))


def upper_in_place(d): return op(16, d, bytes([0, 0]))
def lower_in_place(d): return op(16, d, bytes([1, 0]))
def upper_of(d, a): return op(16, d, bytes([2, a]))
def lower_of(d, a): return op(16, d, bytes([3, a]))


def justify(d, a, kind, width, clip=None, free=False):
    form = (2 if free else 0) + (1 if clip is None else 0)
    return op(17, d, bytes([form, a]), num(kind), num(width), num(clip or 0))


REL = {"==": 0, "!=": 1, "<": 2, ">": 3, "<=": 4, ">=": 5}


def compare_text(a, rel, t): return op(18, 0, bytes([REL[rel], a]), t)
def text_compare(t, rel, a): return op(18, 0, bytes([6 + REL[rel], a]), t)
def compare(a, rel, c): return op(18, 0, bytes([12 + REL[rel], a, c]))
def access(a, pos): return op(19, a, num(pos))
def index(s, p): return op(20, 0, s, p)


def split(subject, delimiter, keep=None, d=0):
    return op(21, d, subject, delimiter, bytes([0 if keep is None else 1 | keep << 1]))


def gsub(pattern, replacement, d, limit=None):
    form = 1 if limit is None else 0
    return op(22, d, pattern, replacement, bytes([form]), num(limit or 0))


def sub(pattern, replacement, d): return op(23, d, pattern, replacement, bytes([0]), num(0))


def substr(d, a, pos, n=None, repeats=1):
    form = (0 if n is None else 1) | (0 if repeats == 1 else 2)
    head = bytes([form, a]) + (bytes([repeats - 1]) if repeats > 1 else b"")
    return op(24, d, head, num(pos), *([] if n is None else [num(n)]))


def program(*ops):
    return b"".join(ops)


SEEDS = {
    "construct_character": program(
        string_char(S0, "-", 40), string_char(S0, "-", 0), string_char(S0, "x", -1),
        string_char(S0, "x", INT_MIN), string_char(S0, 0, 5), string_char(S0, "a", INT_MAX),
        string_char(S0, 0xB3, 3), string_char(S0, "a", 32768)),
    "construct_text": program(
        string_text(S0, lit("Hello World."), 2), string_text(S0, lit(""), 0),
        string_text(S0, lit(""), INT_MAX), string_text(S0, NULL, 3), string_text(S0, lit("ab"), -1),
        string_text(S0, lit("ab"), 2000000000), string_text(S0, lit("abc"), INT_MAX // 3 + 1),
        string_text(S0, tail(S1, 6), 3), string_text(S2, whole(S2), 2)),
    "construct_copy": program(
        assign_text(S0, lit("only")), string_copy(S1, S0, 3), string_copy(S1, S0, 0),
        string_copy(S1, S0, -7), string_copy(S0, S0, 2), string_copy(S3, S3, INT_MAX),
        string_copy(S1, S1, 1), string_empty(S2), string_copy(S3, S2, INT_MAX)),
    "move": program(
        move_construct(S0, S1), move_construct(S1, S1), move_assign(S2, S2), move_assign(S3, S0),
        move_assign(S0, S2), access(S2, 0), append_char(S2, "x")),
    "accessors": program(
        access(S1, 0), access(S1, 6), access(S1, 11), access(S1, 12), access(S1, 13),
        access(S1, -1), access(S1, INT_MIN), access(S1, INT_MAX), access(S0, 0), access(S0, -5)),
    "assignment_alias": program(
        assign(S1, S1), assign_text(S1, tail(S1, 6)), assign_text(S2, whole(S2)),
        assign_text(S2, tail(S2, -3)), assign_text(S2, tail(S2, 100)), assign_text(S3, NULL),
        assign_char(S0, "W"), assign_char(S0, 0), assign_char(S1, 0xFF)),
    "append_character": program(
        append_char(S0, "a"), append_char(S0, 0), append_char(S1, "!"), append_char(S1, 0xB3),
        append_char(S3, 0)),
    "append_alias": program(
        assign_text(S0, lit("ab")), append_string(S0, ref(S0)), append_text(S0, whole(S0)),
        append_text(S0, tail(S0, 2)), append_text(S0, lit("")), append_text(S0, NULL),
        append_string(S1, temp(tail(S1, 6))), append_text(S2, tail(S2, INT_MAX))),
    "join": program(
        text_join(S0, lit("This is "), S0), assign_text(S2, lit("only")),
        text_join(S3, lit("This is "), S2), join_text(S3, S3, lit(" a test")),
        join_string(S0, S1, ref(S1)), join_text(S0, S1, whole(S1)), text_join(S0, tail(S1, 6), S1),
        join_text(S0, S1, NULL), text_join(S0, NULL, S1), join_string(S0, S0, temp(lit("")))),
    "repeat": program(
        times(S0, S1, 2), times(S0, S1, 1), times(S0, S1, 0), times(S0, S1, -3),
        times(S0, S1, INT_MIN), times(S0, S1, INT_MAX), times(S2, S0, INT_MAX // 2 + 1),
        string_empty(S3), times(S3, S3, INT_MAX)),
    "repeat_in_place": program(
        times_assign(S1, 2), times_assign(S1, 2), times_assign(S1, 1), times_assign(S2, 0),
        times_assign(S2, -5), times_assign(S2, INT_MAX), times_assign(S0, 9),
        times_assign(S0, INT_MAX)),
    "substrings": program(
        assign_text(S0, lit("Please stand by...")), left(S1, S0, 6), mid(S1, S0, 7, 5),
        right(S1, S0, 5), left(S1, S0, 6, True), mid(S1, S0, 7, 5, True),
        right(S1, S0, 5, True), mid(S1, S0, 18, 1), mid(S1, S0, 28, 1), mid(S1, S0, 3, 1000),
        left(S1, S0, 0), left(S1, S0, 100), right(S1, S0, 0), right(S1, S0, 18)),
    "substrings_out_of_range": program(
        mid(S0, S1, -2, 5), mid(S0, S1, INT_MAX, INT_MAX), mid(S0, S1, INT_MIN, 5),
        mid(S0, S1, INT_MIN, INT_MAX), mid(S0, S1, 3, -1), mid(S0, S1, -5, INT_MAX),
        mid(S0, S1, 5, INT_MIN), left(S0, S1, -1), left(S0, S1, INT_MIN), right(S0, S1, -1),
        right(S0, S1, INT_MIN), right(S0, S1, INT_MAX), right(S0, S1, 13), left(S0, S3, 2, True)),
    "letter_case": program(
        upper_in_place(S1), upper_in_place(S1), lower_in_place(S1), append_char(S1, 0xB3),
        upper_of(S0, S1), lower_of(S0, S0), upper_in_place(S2), upper_of(S2, S2),
        assign_text(S3, lit("@[`{azAZ\xe1\xc1")), upper_of(S0, S3), lower_of(S0, S3)),
    "justify_table": program(
        justify(S0, S1, 0, 20), justify(S0, S1, 1, 20), justify(S0, S1, 2, 20),
        justify(S0, S1, 0, 8, 1), justify(S0, S1, 1, 8, 1), justify(S0, S1, 2, 8, 1),
        justify(S0, S1, 0, 8), justify(S0, S1, 1, 8, 0), justify(S0, S1, 2, 8, None, True),
        justify(S0, S1, 1, 21), justify(S0, S1, 1, 13), justify(S0, S1, 1, 7, 1),
        justify(S0, S1, 1, 12, 1), justify(S0, S1, 2, 12), justify(S0, S1, 0, 0, 1),
        justify(S0, S1, 3, 8, 1), justify(S0, S1, 3, 20, None, True)),
    "justify_blanks": program(
        justify(S0, S3, 0, 4), justify(S0, S3, 1, 5), justify(S0, S3, 2, 4, 1, True),
        assign_text(S2, lit(" \t\n\v\f\r ")), justify(S0, S2, 1, 5), justify(S0, S2, 0, 5),
        justify(S0, S2, 2, 5), justify(S0, S2, 1, 0, 1), string_empty(S2), justify(S0, S2, 1, 5),
        assign_text(S2, lit("\xb3 a \xb3")), justify(S0, S2, 0, 5), justify(S0, S2, 2, 3, 1),
        assign_text(S2, lit("\x1c\x1d\xa0a\x85")), justify(S0, S2, 1, 9)),
    "justify_out_of_range": program(
        justify(S0, S1, 0, -5, 1), justify(S0, S1, 1, INT_MIN, 1), justify(S0, S1, 2, -1),
        justify(S0, S1, 0, 8, 7), justify(S0, S1, 1, 8, -1), justify(S0, S1, 2, 8, INT_MIN),
        justify(S0, S1, -1, 5, 1), justify(S0, S1, INT_MAX, 30), justify(S0, S1, 0, INT_MAX),
        justify(S0, S1, 1, INT_MAX, 1), justify(S0, S1, 2, INT_MAX), justify(S0, S1, 7, INT_MAX),
        justify(S0, S1, 1, 255), justify(S0, S1, 1, 256, 1, True)),
    "compare_table": program(
        compare_text(S1, "==", lit("Hello World.")), text_compare(lit("Hello World."), "==", S1),
        compare_text(S1, "!=", lit("Hello World.")), text_compare(lit("Hello World."), "!=", S1),
        compare(S1, "==", S1), compare(S1, "<=", S1), compare(S1, ">=", S1),
        compare(S1, "!=", S1), compare(S1, "<", S1), compare(S1, ">", S1),
        compare(S0, "==", S0), compare_text(S0, "<", lit("a")), compare(S0, "<", S1),
        compare_text(S1, ">", lit("Hello")), text_compare(lit("Hello"), "<", S1),
        compare_text(S1, ">", lit("HELLO WORLD.")), text_compare(lit("\xb3"), ">", S1),
        compare_text(S1, "<", lit("\xb3")), compare_text(S1, ">=", NULL),
        text_compare(NULL, "<=", S0), compare_text(S1, "==", whole(S1)),
        compare_text(S1, ">", tail(S1, 1)), text_compare(tail(S1, 12), "<", S1)),
    "index_table": program(
        assign_text(S0, lit("HELLO WORLD.")), index(ref(S0), temp(lit("WOR"))),
        index(ref(S0), temp(lit("wor"))), index(ref(S0), temp(lit("HELLO"))),
        index(ref(S0), temp(lit(""))), index(temp(lit("")), temp(lit(""))),
        index(temp(lit("ab")), temp(lit("abc"))), index(ref(S0), ref(S0)),
        index(ref(S0), temp(tail(S0, 6))), index(ref(S2), temp(lit("\\"))),
        index(temp(lit("aaab")), temp(lit("aab")))),
    "split_table": program(
        split(ref(S2), temp(lit("\\")), 3),
        split(temp(lit("")), temp(lit(":"))), split(temp(lit(":a")), temp(lit(":"))),
        split(temp(lit("a:")), temp(lit(":"))), split(temp(lit("a::b")), temp(lit(":"))),
        split(temp(lit("abc")), temp(lit(":"))), split(temp(lit("aaa")), temp(lit("aa"))),
        split(temp(lit("aaaa")), temp(lit("aa")))),
    "split_edges": program(
        split(ref(S1), temp(lit(""))), split(ref(S0), temp(lit(""))), split(ref(S1), ref(S1)),
        split(ref(S1), temp(tail(S1, 6)), 1), split(ref(S1), temp(lit("Hello World. and more"))),
        split(temp(lit("ababab")), temp(lit("aba"))), split(temp(lit("\xb3:\xb3")), temp(lit("\xb3"))),
        split(ref(S3), temp(lit(" ")), 5, S3)),
    "gsub_table": program(
        gsub(temp(lit("\\")), temp(lit("/")), S2), assign_text(S0, lit("xyx")),
        gsub(temp(lit("x")), temp(lit("xx")), S0), assign_text(S0, lit("aaa")),
        gsub(temp(lit("aa")), temp(lit("b")), S0), assign_text(S0, lit("aabb")),
        gsub(temp(lit("ab")), temp(lit("ba")), S0), assign_text(S0, lit("hello")),
        gsub(temp(lit("l")), temp(lit("")), S0), assign_text(S0, lit("hello world")),
        gsub(temp(lit("l")), temp(lit("L")), S0, 2), assign_text(S0, lit("hello")),
        gsub(temp(lit("l")), temp(lit("L")), S0, 0), assign_text(S0, lit("hello")),
        gsub(temp(lit("l")), temp(lit("L")), S0, -1), assign_text(S0, lit("ab")),
        gsub(temp(lit("abc")), temp(lit("Z")), S0), gsub(temp(lit("")), temp(lit("X")), S0, 3)),
    "sub_table": program(
        assign_text(S1, lit("HELLO WORLD.")), sub(temp(lit("LO")), temp(lit("P ME,")), S1),
        assign_text(S1, lit("HELLO WORLD.")), sub(temp(lit("ZZ")), temp(lit("Q")), S1),
        assign_text(S0, lit("ab")), sub(temp(lit("")), temp(lit("X")), S0),
        sub(ref(S0), ref(S0), S0), sub(temp(lit("b")), ref(S0), S0)),
    "gsub_empty_pattern": program(
        assign_text(S0, lit("ab")), gsub(temp(lit("")), temp(lit("X")), S0, 0),
        gsub(temp(lit("")), temp(lit("X")), S0, -1), gsub(temp(lit("")), temp(lit("X")), S0, INT_MIN),
        gsub(temp(lit("")), temp(lit("")), S0, INT_MAX), gsub(temp(lit("")), temp(lit("")), S0),
        gsub(temp(lit("")), temp(lit("X")), S0, INT_MAX), gsub(temp(lit("")), temp(lit("XY")), S0, INT_MAX // 2 + 1),
        gsub(temp(lit("")), ref(S1), S0, INT_MAX // 3), gsub(temp(lit("")), temp(lit("-")), S0, 40),
        gsub(temp(lit("")), temp(lit("x")), S0, 300)),
    "gsub_alias": program(
        gsub(ref(S1), ref(S1), S1), gsub(ref(S1), temp(lit("x")), S1), gsub(temp(lit("x")), ref(S1), S1),
        assign_text(S2, lit("abab")), gsub(temp(tail(S2, 2)), ref(S2), S2),
        gsub(temp(lit("b")), temp(tail(S2, 1)), S2), gsub(ref(S3), ref(S3), S3, 1),
        assign_text(S0, lit("aaaa")), gsub(temp(tail(S0, 2)), temp(whole(S0)), S0),
        gsub(ref(S0), temp(lit("")), S0, 5)),
    "gsub_limits": program(
        assign_text(S0, lit("a.a.a.a.a")), gsub(temp(lit(".")), temp(lit("--")), S0, 1),
        gsub(temp(lit(".")), temp(lit("")), S0, 3), gsub(temp(lit("a")), temp(lit("aa")), S0, 10000),
        gsub(temp(lit("a")), temp(lit("b")), S0, INT_MAX), gsub(temp(lit("b")), temp(lit("c")), S0, INT_MIN),
        gsub(temp(lit("-")), temp(lit("+")), S0, 10001)),
    "substr_table": program(
        assign_text(S0, lit("This is only a test")), substr(S1, S0, 8),
        assign_text(S0, lit("Please stand by...")), substr(S1, S0, 7, 5),
        assign_text(S0, lit("abc")), substr(S1, S0, 1), substr(S1, S0, 3), substr(S1, S0, 5),
        substr(S1, S0, 1, 0), substr(S1, S0, -1), substr(S1, S0, -2, 3), substr(S1, S0, 1, -1),
        substr(S1, S0, INT_MIN, INT_MAX), substr(S1, S0, INT_MAX, INT_MAX), substr(S0, S0, 1, 1)),
    "substr_long_subject": program(
        times_assign(S1, 8), substr(S0, S1, 0, None, 256), substr(S0, S1, 1000, None, 256),
        substr(S0, S1, -5, None, 200),
        substr(S0, S1, 3000, None, 250), substr(S0, S1, 32767, 10, 256), substr(S0, S1, 10000, 5, 256),
        substr(S0, S1, INT_MIN, INT_MAX, 256)),
    "demo_pages": program(
        assign_text(S0, lit("Hello World.")), times(S1, S0, 2), times_assign(S1, 2),
        assign_text(S3, lit("only")), text_join(S3, lit("This is "), S3), join_text(S3, S3, lit(" a test")),
        assign_text(S2, lit("Please ")), append_text(S2, lit("stand by...")),
        upper_of(S1, S0), compare_text(S1, "==", lit("HELLO WORLD.")),
        index(ref(S1), temp(lit("WOR"))), sub(temp(lit("LO")), temp(lit("P ME,")), S1),
        substr(S0, S3, 8), substr(S0, S2, 7, 5)),
    "high_bytes": program(
        assign_text(S0, lit(bytes(range(0x80, 0xA0)))), assign_text(S1, lit(bytes(range(0xE0, 0x100)))),
        compare(S0, "<", S1), compare(S1, ">", S0), join_string(S2, S0, ref(S1)),
        index(ref(S2), ref(S1)), split(ref(S2), temp(lit("\x9f\xe0")), 1, S3),
        gsub(temp(lit("\xff")), temp(lit("\x01")), S1), upper_in_place(S0), justify(S3, S0, 1, 40)),
    "literal_with_nul": program(
        assign_text(S0, lit(b"ab\x00cd")), append_text(S0, lit(b"\x00")),
        string_text(S1, lit(b"x\x00y"), 3), compare_text(S0, "==", lit(b"ab\x00zz"))),
    "raw_integers": program(
        mid(S0, S1, 0x12345678, 3), mid(S0, S1, 2, -0x7FFFFFF0), access(S1, 0x40000000),
        justify(S0, S1, 1, 0x10000000 * 8 - 1), substr(S0, S1, 11, 0x7FFFFF00)),
    "cap_reset": program(
        times(S0, S1, 30), times_assign(S1, 30), append_string(S2, ref(S2)), append_string(S2, ref(S2)),
        append_string(S2, ref(S2)), append_string(S2, ref(S2)), gsub(temp(lit("")), ref(S2), S3, 20)),
}


def main():
    out = pathlib.Path(__file__).resolve().parent / "corpus"
    out.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (out / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {out}")


if __name__ == "__main__":
    main()
