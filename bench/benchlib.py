"""Helpers shared by the benchmark drivers."""
import re
import shutil
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def write_if_changed(path, text):
    if not path.exists() or path.read_text() != text:
        path.write_text(text)


def sync(src, dst):
    """Makes `dst` a copy of `src`, rewriting only the files that differ (so cargo sees no change
    where there is none)."""
    dst.mkdir(parents=True, exist_ok=True)
    names = {p.name for p in src.iterdir() if p.name != 'target'}
    for old in dst.iterdir():
        if old.name not in names:
            shutil.rmtree(old) if old.is_dir() else old.unlink()
    for name in names:
        a, b = src / name, dst / name
        if a.is_dir():
            sync(a, b)
        elif not b.is_file() or a.read_bytes() != b.read_bytes():
            shutil.copy2(a, b)


def snapshot(tree, with_examples=False):
    """A private copy of the derive crate, the runtime and the core's sources (and the examples),
    so that edits made in the working tree during a run change nothing in it."""
    parts = ['crates/varlo', 'crates/varlo_rt', 'crates/varlo_derive', 'rust', 'src', 'abi'] + (['examples'] if with_examples else [])
    for part in parts:
        (tree / part).parent.mkdir(parents=True, exist_ok=True)
        sync(ROOT / part, tree / part)
    manifest = (ROOT / 'Cargo.toml').read_text()
    manifest = re.sub(r'members = \[[^\]]*\]', 'members = [' + ', '.join(f'"{p}"' for p in parts if p.startswith('crates') or p == 'examples') + ']', manifest)
    write_if_changed(tree / 'Cargo.toml', manifest)
    return tree


def median(xs):
    xs = sorted(xs)
    return xs[len(xs) // 2] if len(xs) % 2 else (xs[len(xs) // 2 - 1] + xs[len(xs) // 2]) / 2
