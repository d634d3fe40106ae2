#!/usr/bin/env python3
"""Writes the derive seed corpus: one item per file, as the compiler hands it to a derive.

Items are taken from the golden-expansion and compile-fail inputs (tests/expand, tests/ui/cases)
and from fuzz/seeds/items.rs; the `#[derive(...)]` attribute is dropped because the compiler
removes it before calling the derive. Usage: extract_items.py OUT_DIR
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCES = sorted((ROOT / "tests/expand").glob("*.rs")) + sorted((ROOT / "tests/ui/cases").glob("*.rs")) + [
    ROOT / "fuzz/seeds/items.rs"
]


def items(text):
    """Top-level items of `text`, split at depth 0 after `}` or `;` (strings and comments skipped)."""
    out, start, depth, i = [], 0, 0, 0
    while i < len(text):
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            if not text.startswith(("///", "//!"), i):
                text = text[:i] + text[j if j >= 0 else len(text):]
            else:
                i = j if j >= 0 else len(text)
            continue
        if c == '"':
            i += 1
            while i < len(text) and text[i] != '"':
                i += 2 if text[i] == "\\" else 1
        elif c in "([{":
            depth += 1
        elif c in ")]}":
            depth -= 1
            if depth == 0 and c == "}" and not text[i + 1:].lstrip().startswith(";"):
                out.append(text[start:i + 1])
                start = i + 1
        elif c == ";" and depth == 0:
            out.append(text[start:i + 1])
            start = i + 1
        i += 1
    return out


def main():
    out_dir = pathlib.Path(sys.argv[1])
    out_dir.mkdir(parents=True, exist_ok=True)
    seen = set()
    for src in SOURCES:
        for n, item in enumerate(items(src.read_text())):
            item = re.sub(r"#\[derive\([^)]*\)\]\s*", "", item).strip()
            if not re.search(r"\b(struct|enum|union)\b", item) or item.startswith(("use ", "#!", "fn ", "impl")):
                continue
            if item in seen:
                continue
            seen.add(item)
            (out_dir / f"{src.stem}_{n}.rs").write_text(item + "\n")


if __name__ == "__main__":
    main()
