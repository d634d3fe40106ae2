"""Helpers shared by the benchmark drivers."""
import re
import shutil
import subprocess
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
# Debian's crate sources, where the peer library is built from (as an offline directory source).
REGISTRY = Path('/usr/share/cargo/registry')

CRATE_MANIFEST = '''[package]
name = "{name}"
version = "0.0.0"
edition = "2021"
[dependencies]
{dep}
[workspace]
'''
DEBIAN_SOURCE = f'''[source.crates-io]
replace-with = "debian"
[source.debian]
directory = "{REGISTRY}"
'''


def have_argh():
    return any(REGISTRY.glob('argh-0.1*'))


def make_crate(work, lib, shape, size, tree=ROOT, name=None):
    """A binary crate `work/NAME` (NAME defaults to lib-shape-size) whose main.rs is the command
    line that gen_cli.py writes; `varlo` crates depend on the runtime of `tree`, `argh` crates on
    argh 0.1 from Debian's crate sources."""
    name = name or f'{lib}-{shape}-{size}'
    d = work / name
    (d / 'src').mkdir(parents=True, exist_ok=True)
    text = subprocess.run([sys.executable, str(ROOT / 'bench' / 'gen_cli.py'), lib, shape, str(size)],
                          check=True, capture_output=True, text=True).stdout
    write_if_changed(d / 'src' / 'main.rs', text)
    if lib == 'varlo':
        dep = f'varlo = {{ path = "{tree / "crates" / "varlo"}" }}'
    else:
        dep = 'argh = "0.1"'
        (d / '.cargo').mkdir(exist_ok=True)
        write_if_changed(d / '.cargo' / 'config.toml', DEBIAN_SOURCE)
    write_if_changed(d / 'Cargo.toml', CRATE_MANIFEST.format(name=name, dep=dep))
    return d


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
    parts = ['crates/varlo', 'crates/varlo_rt', 'crates/varlo_derive', 'crates/varlo_derive_exchange', 'rust', 'src', 'abi'] + (['examples'] if with_examples else [])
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
