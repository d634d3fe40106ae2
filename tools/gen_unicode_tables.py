#!/usr/bin/env python3
"""Generates rust/unicode_tables.inc from the Unicode Character Database.

Usage: tools/gen_unicode_tables.py [UCD_DIR] > rust/unicode_tables.inc

UCD_DIR defaults to /usr/share/unicode (Debian's unicode-data package). The output is committed so
that building the core needs nothing but a C++ compiler.

Properties become sorted, non-overlapping ranges of code points. Case mappings become runs of
code points that share one offset to their mapping, either contiguous (stride 1) or every other
code point (stride 2, the common upper/lower alternation of Latin Extended and friends); full
mappings that expand to several characters (SpecialCasing.txt, unconditional entries only) go in a
separate small table.
"""

import os
import re
import sys

MAX_CP = 0x10FFFF


def read_lines(path):
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if line:
                yield line


def parse_range(text):
    text = text.strip()
    if ".." in text:
        lo, hi = text.split("..")
        return int(lo, 16), int(hi, 16)
    cp = int(text, 16)
    return cp, cp


def read_properties(path, wanted):
    """Code point sets of the binary properties `wanted` in a PropList-style file."""
    sets = {name: set() for name in wanted}
    for line in read_lines(path):
        fields = [f.strip() for f in line.split(";")]
        if fields[1] in sets:
            lo, hi = parse_range(fields[0])
            sets[fields[1]].update(range(lo, hi + 1))
    return sets


def read_unicode_data(path):
    """Yields (code point, fields) for every code point of UnicodeData.txt, expanding ranges."""
    first = None
    for line in read_lines(path):
        fields = line.split(";")
        cp = int(fields[0], 16)
        name = fields[1]
        if name.endswith(", First>"):
            first = cp
            continue
        if name.endswith(", Last>"):
            for c in range(first, cp + 1):
                yield c, fields
            first = None
            continue
        yield cp, fields


def version_of(path):
    with open(path, encoding="utf-8") as f:
        m = re.search(r"-(\d+\.\d+\.\d+)\.txt", f.readline())
    return m.group(1) if m else "unknown"


def to_ranges(cps):
    ranges = []
    for cp in sorted(cps):
        if ranges and ranges[-1][1] + 1 == cp:
            ranges[-1][1] = cp
        else:
            ranges.append([cp, cp])
    return ranges


def case_runs(single, mapped):
    """Groups single-character mappings {cp: target} into runs (first, last, delta, stride).

    A stride-2 run may only step over code points that have no mapping at all (`mapped` holds every
    code point with some mapping), so runs never overlap and a binary search over `first` finds
    the only candidate.
    """
    runs = []
    cps = sorted(single)
    i = 0
    while i < len(cps):
        first = cps[i]
        delta = single[first] - first
        last = first
        stride = 1
        if single.get(first + 1, None) == first + 1 + delta:
            while single.get(last + 1, None) == last + 1 + delta:
                last += 1
        elif first + 1 not in mapped and single.get(first + 2, None) == first + 2 + delta:
            stride = 2
            while (last + 1 not in mapped
                   and single.get(last + 2, None) == last + 2 + delta):
                last += 2
        runs.append((first, last, delta, stride))
        while i < len(cps) and cps[i] <= last:
            i += 1
    return runs


def emit_ranges(out, name, ranges):
    out.append(f"inline constexpr Range {name}[] = {{")
    items = [f"{{0x{lo:X}, 0x{hi:X}}}" for lo, hi in ranges]
    emit_items(out, items)
    out.append("};")
    out.append("")


def emit_items(out, items, width=100):
    line = " "
    for item in items:
        piece = " " + item + ","
        if len(line) + len(piece) > width:
            out.append(line)
            line = " "
        line += piece
    if line.strip():
        out.append(line)


def main():
    ucd = sys.argv[1] if len(sys.argv) > 1 else "/usr/share/unicode"
    derived_path = os.path.join(ucd, "DerivedCoreProperties.txt")
    derived = read_properties(
        derived_path, ["XID_Start", "XID_Continue", "Alphabetic", "Lowercase", "Uppercase", "Cased",
                       "Case_Ignorable"])
    white_space = read_properties(os.path.join(ucd, "PropList.txt"), ["White_Space"])["White_Space"]

    numeric = set()
    lower_simple = {}
    upper_simple = {}
    for cp, fields in read_unicode_data(os.path.join(ucd, "UnicodeData.txt")):
        if fields[2] in ("Nd", "Nl", "No"):
            numeric.add(cp)
        if fields[12]:
            upper_simple[cp] = [int(fields[12], 16)]
        if fields[13]:
            lower_simple[cp] = [int(fields[13], 16)]

    # Unconditional full mappings override the simple ones; entries with a condition
    # (Final_Sigma, language-specific ones) are left to callers.
    lower_full = dict(lower_simple)
    upper_full = dict(upper_simple)
    for line in read_lines(os.path.join(ucd, "SpecialCasing.txt")):
        fields = [f.strip() for f in line.split(";")]
        if len(fields) > 4 and fields[4]:
            continue
        cp = int(fields[0], 16)
        for table, text in ((lower_full, fields[1]), (upper_full, fields[3])):
            target = [int(t, 16) for t in text.split()]
            if target == [cp]:
                table.pop(cp, None)
            else:
                table[cp] = target

    out = [
        "// Generated by tools/gen_unicode_tables.py from the Unicode Character Database "
        f"{version_of(derived_path)}.",
        "// Do not edit; rerun the script instead. Included by rust/unicode.cpp, which defines",
        "// Range, CaseRun and MultiMapping.",
        "// clang-format off",
        "",
    ]
    emit_ranges(out, "kXidStart", to_ranges(derived["XID_Start"]))
    emit_ranges(out, "kXidContinue", to_ranges(derived["XID_Continue"]))
    emit_ranges(out, "kAlphanumeric", to_ranges(derived["Alphabetic"] | numeric))
    emit_ranges(out, "kLowercase", to_ranges(derived["Lowercase"]))
    emit_ranges(out, "kUppercase", to_ranges(derived["Uppercase"]))
    emit_ranges(out, "kWhiteSpace", to_ranges(white_space))
    emit_ranges(out, "kCased", to_ranges(derived["Cased"]))
    emit_ranges(out, "kCaseIgnorable", to_ranges(derived["Case_Ignorable"]))

    for name, table in (("Lower", lower_full), ("Upper", upper_full)):
        single = {cp: t[0] for cp, t in table.items() if len(t) == 1}
        multi = {cp: t for cp, t in table.items() if len(t) > 1}
        assert all(len(t) <= 3 for t in multi.values())
        runs = case_runs(single, set(table))
        out.append(f"inline constexpr CaseRun k{name}Runs[] = {{")
        emit_items(out, [f"{{0x{a:X}, 0x{b:X}, {d}, {s}}}" for a, b, d, s in runs])
        out.append("};")
        out.append("")
        out.append(f"inline constexpr MultiMapping k{name}Multi[] = {{")
        items = []
        for cp in sorted(multi):
            t = multi[cp] + [0] * (3 - len(multi[cp]))
            items.append("{0x%X, {0x%X, 0x%X, 0x%X}}" % (cp, *t))
        emit_items(out, items)
        out.append("};")
        out.append("")

    out.append("// clang-format on")
    sys.stdout.write("\n".join(out) + "\n")


if __name__ == "__main__":
    main()
