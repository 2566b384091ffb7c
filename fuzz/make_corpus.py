#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Writes the seed corpus of the differential fuzz target into corpus/.

Each seed is a small program in the encoding that program_reader.hpp
describes, built from the library's documented cases: the tables of
results, the edge cases of every argument range, and calls whose arguments
alias one another. The fuzzer starts from these; the replay test keeps
them checked in every ordinary build.

The operations, their codes and the kinds of their arguments come from
program_table.def, which the interpreter is built from as well: each row
becomes an encoder here, op.<name>, that takes the row's arguments in
order and refuses any other number or kind of them.

Run it from anywhere: python3 fuzz/make_corpus.py
With --check it writes nothing and fails unless corpus/ holds exactly the
seeds it would write.
"""

import ast
import pathlib
import re
import struct
import sys
import types

HERE = pathlib.Path(__file__).resolve().parent
TABLE = HERE / "program_table.def"
CORPUS = HERE / "corpus"

INT_MIN = -(2**31)
INT_MAX = 2**31 - 1


def c_value(expression):
    """The value of a constant expression of the table, as C++ computes it."""

    def value(node):
        if isinstance(node, ast.Constant) and isinstance(node.value, int):
            return node.value
        if isinstance(node, ast.Name) and node.id in ("INT_MIN", "INT_MAX"):
            return INT_MIN if node.id == "INT_MIN" else INT_MAX
        if isinstance(node, ast.UnaryOp) and isinstance(node.op, ast.USub):
            return -value(node.operand)
        if isinstance(node, ast.BinOp):
            a, b = value(node.left), value(node.right)
            if isinstance(node.op, ast.Add):
                return a + b
            if isinstance(node.op, ast.Sub):
                return a - b
            if isinstance(node.op, ast.Div):
                quotient = abs(a) // abs(b)  # C++ division truncates towards 0
                return quotient if (a < 0) == (b < 0) else -quotient
        raise ValueError(f"{TABLE.name}: cannot evaluate {expression!r}")

    result = value(ast.parse(expression, mode="eval").body)
    if not INT_MIN <= result <= INT_MAX:
        raise ValueError(f"{TABLE.name}: {expression!r} is not an int")
    return result


def read_table():
    """The rows of program_table.def: (code, name, kinds) and the special numbers."""
    operations, specials = [], []
    row = re.compile(r"LEXIWEFT_FUZZ_(OPERATION|SPECIAL_NUMBER)\((.*)\)")
    for line in TABLE.read_text().splitlines():
        match = row.fullmatch(line.strip())
        if match is None:
            if line.startswith("LEXIWEFT_FUZZ_"):
                raise ValueError(f"{TABLE.name}: cannot read {line!r}")
            continue
        if match.group(1) == "SPECIAL_NUMBER":
            specials.append(c_value(match.group(2)))
            continue
        code, name, *kinds = (field.strip() for field in match.group(2).split(","))
        unknown = [kind for kind in kinds if kind not in ENCODE]
        if unknown:
            raise ValueError(f"{TABLE.name}: {name} has unknown kinds {unknown}")
        operations.append((int(code), name, kinds))
    if [code for code, _, _ in operations] != list(range(len(operations))):
        raise ValueError(f"{TABLE.name}: the codes do not count up from 0")
    if len(specials) != 0xFF - 0xE0:
        raise ValueError(f"{TABLE.name}: the special numbers must fill 0xE0 to 0xFE")
    return operations, specials


# Argument values. Texts and operands are encoded as they are written, so
# that the encoders can tell them apart.
class Text(bytes):
    pass


class Operand(bytes):
    pass


def num(value):
    if -96 <= value <= 127:
        return bytes([value + 0x60])
    if value in SPECIAL:
        return bytes([0xE0 + SPECIAL.index(value)])
    return bytes([0xFF]) + struct.pack("<i", value)


def b(text):
    return text.encode("latin-1") if isinstance(text, str) else bytes(text)


def lit(text):
    data = b(text)
    assert len(data) < 64
    return Text(bytes([0, len(data)]) + data)


NULL = Text(bytes([1]))


def tail(slot, pos):
    return Text(bytes([2 | slot << 2]) + num(pos))


def whole(slot):
    return Text(bytes([3 | slot << 2]))


def ref(slot):
    return Operand(bytes([slot << 1]))


def temp(text_arg):
    assert isinstance(text_arg, Text)
    return Operand(bytes([1]) + text_arg)


class Part(bytes):
    pass


def pslot(slot):
    assert slot in range(4)
    return Part(bytes([slot << 2]))


def ptext(text_arg):
    assert isinstance(text_arg, Text)
    return Part(bytes([1]) + text_arg)


def pchar(value):
    return Part(bytes([2]) + one_byte(value))


def pview(data):
    data = b(data)
    assert len(data) < 64
    return Part(bytes([3, len(data)]) + data)


def one_byte(value):
    value = ord(value) if isinstance(value, str) else value
    assert 0 <= value <= 255
    return bytes([value])


def slot_byte(value):
    assert value in range(4)
    return bytes([value])


def builder_byte(value):
    assert value in (B0, B1)
    return bytes([value])


def of_type(cls):
    def encode(value):
        assert isinstance(value, cls), f"expected a {cls.__name__}, got {value!r}"
        return bytes(value)

    return encode


RELATIONS = ["==", "!=", "<", ">", "<=", ">="]

# How an argument of each kind of program_table.def is written.
ENCODE = {
    "target": slot_byte,
    "slot": slot_byte,
    "character": one_byte,
    "raw": one_byte,
    "number": num,
    "relation": lambda r: bytes([RELATIONS.index(r)]),
    "text": of_type(Text),
    "operand": of_type(Operand),
    "part": of_type(Part),
    "builder": builder_byte,
}


def encoder(code, name, kinds):
    def encode(*args):
        if len(args) != len(kinds):
            raise TypeError(f"{name} takes {len(kinds)} arguments ({', '.join(kinds)})")
        return bytes([code]) + b"".join(ENCODE[kind](arg) for kind, arg in zip(kinds, args))

    return encode


OPERATIONS, SPECIAL = read_table()
op = types.SimpleNamespace(**{name: encoder(code, name, kinds) for code, name, kinds in OPERATIONS})

# The slots start as: s0 "", s1 "Hello World.", s2 "d:\prog\kestro\str",
# s3 " \t ab \r\n"; the builders b0 and b1 empty.
S0, S1, S2, S3 = range(4)
B0, B1 = range(2)


def slots(first, count):
    """The raw byte of join_slots for the slots [first, first + count)."""
    assert first in range(4) and count in range(5 - first)
    return first | count << 2


def program(*ops):
    return b"".join(ops)


SEEDS = {
    "construct_character": program(
        op.construct_character(S0, "-", 40), op.construct_character(S0, "-", 0),
        op.construct_character(S0, "x", -1), op.construct_character(S0, "x", INT_MIN),
        op.construct_character(S0, 0, 5), op.construct_character(S0, "a", INT_MAX),
        op.construct_character(S0, 0xB3, 3), op.construct_character(S0, "a", 32768)),
    "construct_text": program(
        op.construct_text(S0, lit("Hello World."), 2), op.construct_text(S0, lit(""), 0),
        op.construct_text(S0, lit(""), INT_MAX), op.construct_text(S0, NULL, 3),
        op.construct_text(S0, lit("ab"), -1), op.construct_text(S0, lit("ab"), 2000000000),
        op.construct_text(S0, lit("abc"), INT_MAX // 3 + 1), op.construct_text(S0, tail(S1, 6), 3),
        op.construct_text(S2, whole(S2), 2)),
    "construct_copy": program(
        op.assign_text(S0, lit("only")), op.construct_copy(S1, S0, 3),
        op.construct_copy(S1, S0, 0), op.construct_copy(S1, S0, -7), op.construct_copy(S0, S0, 2),
        op.construct_copy(S3, S3, INT_MAX), op.construct_copy(S1, S1, 1), op.construct_empty(S2),
        op.construct_copy(S3, S2, INT_MAX)),
    "move": program(
        op.move_construct(S0, S1), op.move_construct(S1, S1), op.move_assign(S2, S2),
        op.move_assign(S3, S0), op.move_assign(S0, S2), op.access(S2, 0),
        op.append_character(S2, "x")),
    "accessors": program(
        op.access(S1, 0), op.access(S1, 6), op.access(S1, 11), op.access(S1, 12),
        op.access(S1, 13), op.access(S1, -1), op.access(S1, INT_MIN), op.access(S1, INT_MAX),
        op.access(S0, 0), op.access(S0, -5)),
    "assignment_alias": program(
        op.assign(S1, S1), op.assign_text(S1, tail(S1, 6)), op.assign_text(S2, whole(S2)),
        op.assign_text(S2, tail(S2, -3)), op.assign_text(S2, tail(S2, 100)),
        op.assign_text(S3, NULL), op.assign_character(S0, "W"), op.assign_character(S0, 0),
        op.assign_character(S1, 0xFF)),
    "append_character": program(
        op.append_character(S0, "a"), op.append_character(S0, 0), op.append_character(S1, "!"),
        op.append_character(S1, 0xB3), op.append_character(S3, 0)),
    "append_alias": program(
        op.assign_text(S0, lit("ab")), op.append_string(S0, ref(S0)),
        op.append_text(S0, whole(S0)), op.append_text(S0, tail(S0, 2)),
        op.append_text(S0, lit("")), op.append_text(S0, NULL),
        op.append_string(S1, temp(tail(S1, 6))), op.append_text(S2, tail(S2, INT_MAX))),
    "plus": program(
        op.text_plus(S0, lit("This is "), S0), op.assign_text(S2, lit("only")),
        op.text_plus(S3, lit("This is "), S2), op.plus_text(S3, S3, lit(" a test")),
        op.plus_string(S0, S1, ref(S1)), op.plus_text(S0, S1, whole(S1)),
        op.text_plus(S0, tail(S1, 6), S1), op.plus_text(S0, S1, NULL), op.text_plus(S0, NULL, S1),
        op.plus_string(S0, S0, temp(lit("")))),
    "repeat": program(
        op.times(S0, S1, 2), op.times(S0, S1, 1), op.times(S0, S1, 0), op.times(S0, S1, -3),
        op.times(S0, S1, INT_MIN), op.times(S0, S1, INT_MAX), op.times(S2, S0, INT_MAX // 2 + 1),
        op.construct_empty(S3), op.times(S3, S3, INT_MAX)),
    "repeat_in_place": program(
        op.times_assign(S1, 2), op.times_assign(S1, 2), op.times_assign(S1, 1),
        op.times_assign(S2, 0), op.times_assign(S2, -5), op.times_assign(S2, INT_MAX),
        op.times_assign(S0, 9), op.times_assign(S0, INT_MAX)),
    "substrings": program(
        op.assign_text(S0, lit("Please stand by...")), op.left(S1, S0, 6), op.mid(S1, S0, 7, 5),
        op.right(S1, S0, 5), op.free_left(S1, S0, 6), op.free_mid(S1, S0, 7, 5),
        op.free_right(S1, S0, 5), op.mid(S1, S0, 18, 1), op.mid(S1, S0, 28, 1),
        op.mid(S1, S0, 3, 1000), op.left(S1, S0, 0), op.left(S1, S0, 100), op.right(S1, S0, 0),
        op.right(S1, S0, 18)),
    "substrings_out_of_range": program(
        op.mid(S0, S1, -2, 5), op.mid(S0, S1, INT_MAX, INT_MAX), op.mid(S0, S1, INT_MIN, 5),
        op.mid(S0, S1, INT_MIN, INT_MAX), op.mid(S0, S1, 3, -1), op.mid(S0, S1, -5, INT_MAX),
        op.mid(S0, S1, 5, INT_MIN), op.left(S0, S1, -1), op.left(S0, S1, INT_MIN),
        op.right(S0, S1, -1), op.right(S0, S1, INT_MIN), op.right(S0, S1, INT_MAX),
        op.right(S0, S1, 13), op.free_left(S0, S3, 2)),
    "letter_case": program(
        op.upper_in_place(S1), op.upper_in_place(S1), op.lower_in_place(S1),
        op.append_character(S1, 0xB3), op.upper_of(S0, S1), op.lower_of(S0, S0),
        op.upper_in_place(S2), op.upper_of(S2, S2), op.assign_text(S3, lit("@[`{azAZ\xe1\xc1")),
        op.upper_of(S0, S3), op.lower_of(S0, S3)),
    "justify_table": program(
        op.justify(S0, S1, 0, 20), op.justify(S0, S1, 1, 20), op.justify(S0, S1, 2, 20),
        op.justify_clip(S0, S1, 0, 8, 1), op.justify_clip(S0, S1, 1, 8, 1),
        op.justify_clip(S0, S1, 2, 8, 1), op.justify(S0, S1, 0, 8),
        op.justify_clip(S0, S1, 1, 8, 0), op.free_justify(S0, S1, 2, 8), op.justify(S0, S1, 1, 21),
        op.justify(S0, S1, 1, 13), op.justify_clip(S0, S1, 1, 7, 1),
        op.justify_clip(S0, S1, 1, 12, 1), op.justify(S0, S1, 2, 12),
        op.justify_clip(S0, S1, 0, 0, 1), op.justify_clip(S0, S1, 3, 8, 1),
        op.free_justify(S0, S1, 3, 20)),
    "justify_blanks": program(
        op.justify(S0, S3, 0, 4), op.justify(S0, S3, 1, 5), op.free_justify_clip(S0, S3, 2, 4, 1),
        op.assign_text(S2, lit(" \t\n\v\f\r ")), op.justify(S0, S2, 1, 5),
        op.justify(S0, S2, 0, 5), op.justify(S0, S2, 2, 5), op.justify_clip(S0, S2, 1, 0, 1),
        op.construct_empty(S2), op.justify(S0, S2, 1, 5), op.assign_text(S2, lit("\xb3 a \xb3")),
        op.justify(S0, S2, 0, 5), op.justify_clip(S0, S2, 2, 3, 1),
        op.assign_text(S2, lit("\x1c\x1d\xa0a\x85")), op.justify(S0, S2, 1, 9)),
    "justify_out_of_range": program(
        op.justify_clip(S0, S1, 0, -5, 1), op.justify_clip(S0, S1, 1, INT_MIN, 1),
        op.justify(S0, S1, 2, -1), op.justify_clip(S0, S1, 0, 8, 7),
        op.justify_clip(S0, S1, 1, 8, -1), op.justify_clip(S0, S1, 2, 8, INT_MIN),
        op.justify_clip(S0, S1, -1, 5, 1), op.justify(S0, S1, INT_MAX, 30),
        op.justify(S0, S1, 0, INT_MAX), op.justify_clip(S0, S1, 1, INT_MAX, 1),
        op.justify(S0, S1, 2, INT_MAX), op.justify(S0, S1, 7, INT_MAX), op.justify(S0, S1, 1, 255),
        op.free_justify_clip(S0, S1, 1, 256, 1)),
    "compare_table": program(
        op.compare_text(S1, "==", lit("Hello World.")),
        op.text_compare(lit("Hello World."), "==", S1),
        op.compare_text(S1, "!=", lit("Hello World.")),
        op.text_compare(lit("Hello World."), "!=", S1), op.compare(S1, "==", S1),
        op.compare(S1, "<=", S1), op.compare(S1, ">=", S1), op.compare(S1, "!=", S1),
        op.compare(S1, "<", S1), op.compare(S1, ">", S1), op.compare(S0, "==", S0),
        op.compare_text(S0, "<", lit("a")), op.compare(S0, "<", S1),
        op.compare_text(S1, ">", lit("Hello")), op.text_compare(lit("Hello"), "<", S1),
        op.compare_text(S1, ">", lit("HELLO WORLD.")), op.text_compare(lit("\xb3"), ">", S1),
        op.compare_text(S1, "<", lit("\xb3")), op.compare_text(S1, ">=", NULL),
        op.text_compare(NULL, "<=", S0), op.compare_text(S1, "==", whole(S1)),
        op.compare_text(S1, ">", tail(S1, 1)), op.text_compare(tail(S1, 12), "<", S1)),
    "index_table": program(
        op.assign_text(S0, lit("HELLO WORLD.")), op.index(ref(S0), temp(lit("WOR"))),
        op.index(ref(S0), temp(lit("wor"))), op.index(ref(S0), temp(lit("HELLO"))),
        op.index(ref(S0), temp(lit(""))), op.index(temp(lit("")), temp(lit(""))),
        op.index(temp(lit("ab")), temp(lit("abc"))), op.index(ref(S0), ref(S0)),
        op.index(ref(S0), temp(tail(S0, 6))), op.index(ref(S2), temp(lit("\\"))),
        op.index(temp(lit("aaab")), temp(lit("aab")))),
    "split_table": program(
        op.split_keep(S0, ref(S2), temp(lit("\\")), 3), op.split(temp(lit("")), temp(lit(":"))),
        op.split(temp(lit(":a")), temp(lit(":"))), op.split(temp(lit("a:")), temp(lit(":"))),
        op.split(temp(lit("a::b")), temp(lit(":"))), op.split(temp(lit("abc")), temp(lit(":"))),
        op.split(temp(lit("aaa")), temp(lit("aa"))), op.split(temp(lit("aaaa")), temp(lit("aa")))),
    "split_edges": program(
        op.split(ref(S1), temp(lit(""))), op.split(ref(S0), temp(lit(""))),
        op.split(ref(S1), ref(S1)), op.split_keep(S0, ref(S1), temp(tail(S1, 6)), 1),
        op.split(ref(S1), temp(lit("Hello World. and more"))),
        op.split(temp(lit("ababab")), temp(lit("aba"))),
        op.split(temp(lit("\xb3:\xb3")), temp(lit("\xb3"))),
        op.split_keep(S3, ref(S3), temp(lit(" ")), 5)),
    "gsub_table": program(
        op.gsub(temp(lit("\\")), temp(lit("/")), S2), op.assign_text(S0, lit("xyx")),
        op.gsub(temp(lit("x")), temp(lit("xx")), S0), op.assign_text(S0, lit("aaa")),
        op.gsub(temp(lit("aa")), temp(lit("b")), S0), op.assign_text(S0, lit("aabb")),
        op.gsub(temp(lit("ab")), temp(lit("ba")), S0), op.assign_text(S0, lit("hello")),
        op.gsub(temp(lit("l")), temp(lit("")), S0), op.assign_text(S0, lit("hello world")),
        op.gsub_limit(temp(lit("l")), temp(lit("L")), S0, 2), op.assign_text(S0, lit("hello")),
        op.gsub_limit(temp(lit("l")), temp(lit("L")), S0, 0), op.assign_text(S0, lit("hello")),
        op.gsub_limit(temp(lit("l")), temp(lit("L")), S0, -1), op.assign_text(S0, lit("ab")),
        op.gsub(temp(lit("abc")), temp(lit("Z")), S0),
        op.gsub_limit(temp(lit("")), temp(lit("X")), S0, 3)),
    "sub_table": program(
        op.assign_text(S1, lit("HELLO WORLD.")), op.sub(temp(lit("LO")), temp(lit("P ME,")), S1),
        op.assign_text(S1, lit("HELLO WORLD.")), op.sub(temp(lit("ZZ")), temp(lit("Q")), S1),
        op.assign_text(S0, lit("ab")), op.sub(temp(lit("")), temp(lit("X")), S0),
        op.sub(ref(S0), ref(S0), S0), op.sub(temp(lit("b")), ref(S0), S0)),
    "gsub_empty_pattern": program(
        op.assign_text(S0, lit("ab")), op.gsub_limit(temp(lit("")), temp(lit("X")), S0, 0),
        op.gsub_limit(temp(lit("")), temp(lit("X")), S0, -1),
        op.gsub_limit(temp(lit("")), temp(lit("X")), S0, INT_MIN),
        op.gsub_limit(temp(lit("")), temp(lit("")), S0, INT_MAX),
        op.gsub(temp(lit("")), temp(lit("")), S0),
        op.gsub_limit(temp(lit("")), temp(lit("X")), S0, INT_MAX),
        op.gsub_limit(temp(lit("")), temp(lit("XY")), S0, INT_MAX // 2 + 1),
        op.gsub_limit(temp(lit("")), ref(S1), S0, INT_MAX // 3),
        op.gsub_limit(temp(lit("")), temp(lit("-")), S0, 40),
        op.gsub_limit(temp(lit("")), temp(lit("x")), S0, 300)),
    "gsub_alias": program(
        op.gsub(ref(S1), ref(S1), S1), op.gsub(ref(S1), temp(lit("x")), S1),
        op.gsub(temp(lit("x")), ref(S1), S1), op.assign_text(S2, lit("abab")),
        op.gsub(temp(tail(S2, 2)), ref(S2), S2), op.gsub(temp(lit("b")), temp(tail(S2, 1)), S2),
        op.gsub_limit(ref(S3), ref(S3), S3, 1), op.assign_text(S0, lit("aaaa")),
        op.gsub(temp(tail(S0, 2)), temp(whole(S0)), S0),
        op.gsub_limit(ref(S0), temp(lit("")), S0, 5)),
    "gsub_limits": program(
        op.assign_text(S0, lit("a.a.a.a.a")),
        op.gsub_limit(temp(lit(".")), temp(lit("--")), S0, 1),
        op.gsub_limit(temp(lit(".")), temp(lit("")), S0, 3),
        op.gsub_limit(temp(lit("a")), temp(lit("aa")), S0, 10000),
        op.gsub_limit(temp(lit("a")), temp(lit("b")), S0, INT_MAX),
        op.gsub_limit(temp(lit("b")), temp(lit("c")), S0, INT_MIN),
        op.gsub_limit(temp(lit("-")), temp(lit("+")), S0, 10001)),
    "substr_table": program(
        op.assign_text(S0, lit("This is only a test")), op.substr(S1, S0, 8),
        op.assign_text(S0, lit("Please stand by...")), op.substr_count(S1, S0, 7, 5),
        op.assign_text(S0, lit("abc")), op.substr(S1, S0, 1), op.substr(S1, S0, 3),
        op.substr(S1, S0, 5), op.substr_count(S1, S0, 1, 0), op.substr(S1, S0, -1),
        op.substr_count(S1, S0, -2, 3), op.substr_count(S1, S0, 1, -1),
        op.substr_count(S1, S0, INT_MIN, INT_MAX), op.substr_count(S1, S0, INT_MAX, INT_MAX),
        op.substr_count(S0, S0, 1, 1)),
    "substr_long_subject": program(
        op.times_assign(S1, 8), op.substr_repeated(S0, S1, 255, 0),
        op.substr_repeated(S0, S1, 255, 1000), op.substr_repeated(S0, S1, 199, -5),
        op.substr_repeated(S0, S1, 249, 3000), op.substr_repeated_count(S0, S1, 255, 32767, 10),
        op.substr_repeated_count(S0, S1, 255, 10000, 5),
        op.substr_repeated_count(S0, S1, 255, INT_MIN, INT_MAX)),
    "demo_pages": program(
        op.assign_text(S0, lit("Hello World.")), op.times(S1, S0, 2), op.times_assign(S1, 2),
        op.assign_text(S3, lit("only")), op.text_plus(S3, lit("This is "), S3),
        op.plus_text(S3, S3, lit(" a test")), op.assign_text(S2, lit("Please ")),
        op.append_text(S2, lit("stand by...")), op.upper_of(S1, S0),
        op.compare_text(S1, "==", lit("HELLO WORLD.")), op.index(ref(S1), temp(lit("WOR"))),
        op.sub(temp(lit("LO")), temp(lit("P ME,")), S1), op.substr(S0, S3, 8),
        op.substr_count(S0, S2, 7, 5)),
    "high_bytes": program(
        op.assign_text(S0, lit(bytes(range(0x80, 0xA0)))),
        op.assign_text(S1, lit(bytes(range(0xE0, 0x100)))), op.compare(S0, "<", S1),
        op.compare(S1, ">", S0), op.plus_string(S2, S0, ref(S1)), op.index(ref(S2), ref(S1)),
        op.split_keep(S3, ref(S2), temp(lit("\x9f\xe0")), 1),
        op.gsub(temp(lit("\xff")), temp(lit("\x01")), S1), op.upper_in_place(S0),
        op.justify(S3, S0, 1, 40)),
    "literal_with_nul": program(
        op.assign_text(S0, lit(b"ab\x00cd")), op.append_text(S0, lit(b"\x00")),
        op.construct_text(S1, lit(b"x\x00y"), 3), op.compare_text(S0, "==", lit(b"ab\x00zz"))),
    "raw_integers": program(
        op.mid(S0, S1, 0x12345678, 3), op.mid(S0, S1, 2, -0x7FFFFFF0), op.access(S1, 0x40000000),
        op.justify(S0, S1, 1, 0x10000000 * 8 - 1), op.substr_count(S0, S1, 11, 0x7FFFFF00)),
    "cap_reset": program(
        op.times(S0, S1, 30), op.times_assign(S1, 30), op.append_string(S2, ref(S2)),
        op.append_string(S2, ref(S2)), op.append_string(S2, ref(S2)),
        op.append_string(S2, ref(S2)), op.gsub_limit(temp(lit("")), ref(S2), S3, 20)),
    "views": program(
        op.construct_view(S0, lit("abcdef"), 3), op.construct_view(S0, lit("abc"), 3),
        op.construct_view(S0, lit("ab"), 3), op.construct_view(S0, lit("ab"), 9),
        op.construct_view(S0, NULL, 4), op.construct_view(S0, tail(S1, 6), 2),
        op.construct_view(S2, whole(S2), 255), op.view_of(S0), op.view_of(S1),
        op.move_construct(S3, S1), op.view_of(S1), op.construct_character(S1, 0, 5),
        op.view_of(S1)),
    "compare_views": program(
        op.compare_view(S1, "==", whole(S1), 12), op.compare_view(S1, "<", whole(S1), 13),
        op.compare_view(S1, ">", whole(S1), 5), op.compare_view(S0, "<=", lit("a"), 0),
        op.compare_view(S0, "<", lit(""), 1), op.compare_view(S1, ">=", lit("\xb3"), 1),
        op.compare_view(S1, "!=", lit("Hello"), 8), op.compare_view(S2, ">", tail(S2, 3), 4)),
    "character_arguments": program(
        op.plus_character(S0, S1, "!"), op.plus_character(S0, S1, 0),
        op.character_plus(S0, "[", S1), op.character_plus(S0, 0, S0),
        op.plus_character(S0, S0, 0xB3), op.index_character(ref(S2), "\\"),
        op.index_character(ref(S1), 0), op.index_character(ref(S0), "z"),
        op.index_character(temp(lit("a=b")), "=")),
    "split_character": program(
        op.split_character(ref(S2), "\\"), op.split_character(ref(S1), 0),
        op.split_character(temp(lit("")), ","), op.split_character(temp(lit(",a,,")), ","),
        op.split_character(ref(S3), " ")),
    "split_owning": program(
        op.split_owning(temp(lit("a::b")), temp(lit(":"))),
        op.split_owning(temp(lit("aaaa")), temp(lit("aa"))),
        op.split_owning(temp(lit("")), temp(lit(":"))), op.split_owning(ref(S1), temp(lit(""))),
        op.split_owning(ref(S1), ref(S1)), op.split_owning(ref(S2), temp(NULL)),
        op.split_owning_character(ref(S2), "\\"), op.split_owning_character(ref(S1), 0),
        op.split_owning_character(temp(lit("a,b,,")), ","),
        op.split_owning_view(temp(lit("a,;b")), lit(","), 3),
        op.split_owning_view(temp(lit("aaaa")), lit("aa"), 2),
        op.split_owning_view(ref(S1), whole(S1), 1), op.split_owning_view(ref(S1), lit("o"), 0)),
    "gsub_characters": program(
        op.gsub_character("\\", temp(lit("/")), S2), op.gsub_to_character(temp(lit("/")), ":", S2),
        op.gsub_characters_limit(":", 0, S2, 1), op.gsub_characters_limit("l", "L", S1, 0),
        op.gsub_characters_limit(0, "-", S1, 3), op.gsub_character("o", ref(S1), S1),
        op.sub_character(" ", temp(lit("_")), S3), op.sub_characters("a", "b", S3),
        op.sub_characters(0, "x", S3), op.gsub_characters_limit("x", "y", S0, INT_MIN)),
    "read_lines": program(
        op.getline(S0, lit("ab cd\nef"), "\n"), op.getline(S0, lit("a\n\nb\n"), "\n"),
        op.getline(S1, lit(""), "\n"), op.getline(S0, lit(";;x;"), ";"),
        op.getline(S2, whole(S2), "\\"), op.getline(S3, whole(S3), 0),
        op.getline(S0, NULL, "a")),
    "read_words": program(
        op.read_words(S0, lit("  ab cd\tef  ")), op.read_words(S0, lit("")),
        op.read_words(S1, lit(" \t\r\n")), op.read_words(S3, whole(S3)),
        op.read_words(S1, whole(S1)), op.read_words(S2, lit("\xb3\x01 \xff"))),
    # The last byte of a view: the pattern's form in its low three bits (0
    # a string, 1 a text, 2 a temporary string, 3 a std::string_view, 4 a
    # char), the subject's in the next two (0 a string, 1 a text, 2 a
    # temporary string), and in the rest the step, in twenties, at which an
    # iterator is copied.
    "split_view_table": program(
        op.split_view(ref(S2), temp(lit("\\")), 0, 0),
        op.split_view(temp(lit("a::b")), temp(lit(":")), 0, 1 | 1 << 3),
        op.split_view(temp(lit("aaaaa")), temp(lit("aa")), 0, 2 | 2 << 3),
        op.split_view(ref(S0), temp(lit(",")), 0, 0), op.split_view(ref(S0), ref(S0), 0, 4),
        op.split_view(ref(S1), temp(lit("")), 3, 1 | 1 << 3 | 1 << 5),
        op.split_view(ref(S1), temp(lit("o")), 0, 4), op.split_view(ref(S1), temp(lit("l")), 0, 3),
        op.split_view(ref(S1), temp(lit("Hello World. and more")), 0, 0),
        op.split_view(ref(S1), ref(S1), 2, 2 | 2 << 3),
        op.split_view(temp(lit("\xb3\xff\xb3")), temp(lit("\xff")), 50, 4 | 2 << 5)),
    "split_view_long": program(
        op.split_view(temp(lit("ab,cd,,e")), temp(lit(",")), 100, 1 | 7 << 5),
        op.split_view(temp(lit("x | ")), temp(lit(" | ")), 200, 3 | 1 << 3 | 6 << 5),
        op.times_assign(S3, 30), op.split_view(ref(S3), temp(lit(" ")), 255, 2 << 3 | 7 << 5),
        op.split_view(ref(S3), temp(lit("")), 255, 4 | 7 << 5)),
    "occurrences_table": program(
        op.occurrences(temp(lit("banana")), temp(lit("an")), 0, 0),
        op.occurrences(temp(lit("aaaaa")), temp(lit("aa")), 0, 1 | 1 << 3),
        op.occurrences(ref(S1), temp(lit("")), 0, 0), op.occurrences(ref(S1), temp(lit("")), 0, 4),
        op.occurrences(ref(S0), temp(lit("a")), 0, 2 | 2 << 3),
        op.occurrences(temp(lit("ab,")), temp(lit(",")), 255, 4 | 7 << 5),
        op.occurrences(ref(S1), ref(S1), 3, 2 | 2 << 3 | 1 << 5),
        op.occurrences(temp(lit("aab")), temp(lit("aab")), 80, 3 | 3 << 5),
        op.times_assign(S3, 30), op.occurrences(ref(S3), temp(lit("ab")), 255, 1 | 5 << 5)),
    "concat": program(
        op.concat_texts(S0, lit("ab"), NULL, lit("cd")),
        op.concat_parts(S0, ptext(lit("x = ")), pslot(S0), pchar(";")),
        op.concat_parts(S3, pview(b"!\x00?"), pchar(0), ptext(NULL)),
        op.concat_parts(S1, pslot(S1), ptext(whole(S1)), pslot(S1)),
        op.concat_parts(S1, ptext(tail(S1, 6)), pview(b""), pchar(0xB3)),
        op.concat_texts(S2, tail(S2, 3), whole(S2), lit("")),
        op.concat_parts(S0, pslot(S0), pslot(S0), pslot(S0))),
    "join": program(
        op.join_slots(S0, slots(1, 3), ptext(lit(", "))), op.join_slots(S0, slots(2, 0), pchar("-")),
        op.join_slots(S0, slots(3, 1), pchar("-")), op.join_slots(S0, 0xFF, pslot(S2)),
        op.join_all_slots(S0, pview(b", \x00x")), op.join_all_slots(S1, pslot(S1)),
        op.join_texts(S2, lit("x"), NULL, pchar("/")),
        op.join_texts(S2, whole(S2), tail(S2, 1), ptext(whole(S2))),
        op.join_split(S3, ref(S2), temp(lit("/")), ptext(lit(", "))),
        op.join_split(S0, temp(lit("a:b:c")), temp(lit(":")), pchar(0)),
        op.join_split(S0, temp(lit("aaaa")), temp(lit("aa")), pchar("|"))),
    # Texts around one and two blocks of starts of the widest filter, with
    # the pattern last, last but one, and broken in its rarest bytes.
    "index_blocks": program(
        op.assign_text(S3, lit("e")), op.times(S0, S3, 57),
        op.plus_string(S0, S0, temp(lit("needlqz"))), op.index(ref(S0), temp(lit("needlqz"))),
        op.times(S1, S3, 58), op.plus_string(S1, S1, temp(lit("needlqz"))),
        op.index(ref(S1), temp(lit("needlqz"))), op.index(ref(S1), temp(lit("needlxz"))),
        op.index(ref(S1), temp(lit("eneedlqz"))), op.times(S2, S3, 122),
        op.plus_string(S2, S2, temp(lit("needlqze"))), op.index(ref(S2), temp(lit("needlqz"))),
        op.index(ref(S2), temp(lit("qze"))), op.times(S3, S3, 70), op.index(ref(S2), ref(S3)),
        op.index(ref(S3), temp(lit("eeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeeee")))),
    # Views across the library's batches and its kept lengths, with and
    # without a NUL in each, and separators of each fixed size and longer.
    "join_views": program(
        op.assign_text(S1, lit("needles in a haystack")),
        op.join_views(S0, ref(S1), 0x37, 0x03, ptext(lit(", "))),
        op.join_views(S0, ref(S1), 0x10, 0x20, pchar(":")),
        op.join_views(S0, ref(S1), 0xF2, 0x3F, pview(b" | ")),
        op.join_views(S0, temp(lit("")), 0xF0, 0x00, pslot(S1)),
        op.join_views(S2, ref(S1), 0x0B, 0x24, pview(b"<==>\x00x")),
        op.join_views(S3, temp(lit("ab")), 0xA0, 0x11, ptext(lit("-+-+-")))),
    "string_builder": program(
        op.builder_add(B0, ptext(lit("a"))), op.builder_append(B0, pchar("-")),
        op.builder_append(B0, pslot(S1)), op.builder_str(S0, B0), op.builder_reserve(B0, 5),
        op.builder_reserve(B0, 300), op.builder_reserve(B0, -1), op.builder_reserve(B0, INT_MAX),
        op.builder_reserve(B0, INT_MAX - 1), op.builder_copy(B1, B0),
        op.builder_append(B1, pview(b"c\x00d")), op.builder_add(B1, pchar(0)),
        op.builder_append(B1, ptext(NULL)), op.builder_move(B0, B1), op.builder_take(S2, B0),
        op.builder_take(S2, B0), op.builder_add(B1, ptext(whole(S1))), op.builder_copy(B1, B1),
        op.builder_move(B1, B1), op.builder_clear(B1), op.builder_str(S3, B1),
        op.builder_add(B0, pslot(S3)), op.builder_add(B0, pslot(S1)), op.builder_take(S0, B0)),
}


def main():
    check = sys.argv[1:] == ["--check"]
    if sys.argv[1:] not in ([], ["--check"]):
        sys.exit("usage: make_corpus.py [--check]")
    if check:
        on_disk = {path.name: path.read_bytes() for path in CORPUS.iterdir() if path.is_file()}
        stale = sorted(name for name in SEEDS.keys() | on_disk.keys()
                       if SEEDS.get(name) != on_disk.get(name))
        if stale:
            sys.exit(f"{CORPUS} differs from what make_corpus.py writes in: {', '.join(stale)}\n"
                     "run python3 fuzz/make_corpus.py and commit the corpus")
        print(f"{CORPUS} holds the {len(SEEDS)} seeds that make_corpus.py writes")
        return
    CORPUS.mkdir(exist_ok=True)
    for name, data in SEEDS.items():
        (CORPUS / name).write_bytes(data)
    print(f"wrote {len(SEEDS)} seeds to {CORPUS}")


if __name__ == "__main__":
    main()
