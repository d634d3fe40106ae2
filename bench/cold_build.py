#!/usr/bin/env python3
"""Cold builds at -j 2: varlo's example CLI against a small CLI of the peer library argh.

    python3 bench/cold_build.py [--runs N] [--jobs 2] [--bin gitlike]
                                [--variant NAME=TREE] [--variant-env NAME:VAR=VALUE]

Each run does `cargo clean && cargo build -j 2` of the example (the derive crate with its C++
core, the runtime, the example binary) and of a 20-option argh CLI built from Debian's crate
sources, alternating, so that the machine's load drifts through both alike. Both are built
from private copies (a snapshot of the working tree), so edits made during the run change
nothing. Cargo's --timings report of every varlo build gives the split: the build script's
compile of the C++ core, the proc-macro crate, the runtime and the example. Figures are
medians, with min..max as the noise.

A change to the build is measured against the current one in the same run: `--variant` adds a
workspace (a copy of the snapshot with the change) built in the round-robin too, and
`--variant-env` sets an environment variable for one variant (`varlo` is the snapshot itself), as
in `--variant o0=build/bench/cold/tree --variant-env o0:CXXFLAGS=-O0`.
"""
import argparse
import json
import os
import re
import shutil
import subprocess
import sys
import time
from pathlib import Path

from benchlib import ROOT, median, snapshot, write_if_changed

DEFAULT_WORK = ROOT / 'build' / 'bench' / 'cold'
REGISTRY = '/usr/share/cargo/registry'


def make_peer(work):
    d = work / 'argh-small'
    (d / 'src').mkdir(parents=True, exist_ok=True)
    (d / '.cargo').mkdir(exist_ok=True)
    text = subprocess.run([sys.executable, str(ROOT / 'bench' / 'gen_cli.py'), 'argh', 'fields', '20'],
                          check=True, capture_output=True, text=True).stdout
    write_if_changed(d / 'src' / 'main.rs', text)
    write_if_changed(d / 'Cargo.toml', '[package]\nname = "argh-small"\nversion = "0.0.0"\nedition = "2021"\n'
                     '[dependencies]\nargh = "0.1"\n[workspace]\n')
    write_if_changed(d / '.cargo' / 'config.toml', '[source.crates-io]\nreplace-with = "debian"\n'
                     f'[source.debian]\ndirectory = "{REGISTRY}"\n')
    return d


def cold(crate_dir, target, jobs, extra, env_vars=None):
    """Seconds of one clean build, and cargo's per-unit timings."""
    shutil.rmtree(target, ignore_errors=True)
    env = dict(os.environ, CARGO_TARGET_DIR=str(target))
    for var in ['RUSTFLAGS', 'CARGO_INCREMENTAL', 'VARLO_DERIVE_TIMINGS', 'CXXFLAGS']:
        env.pop(var, None)
    env.update(env_vars or {})
    t0 = time.monotonic()
    r = subprocess.run(['cargo', 'build', '--offline', '-q', '-j', str(jobs), '--timings'] + extra,
                       cwd=crate_dir, env=env, capture_output=True, text=True)
    seconds = time.monotonic() - t0
    if r.returncode != 0:
        sys.exit(f'cold build in {crate_dir} failed:\n{r.stderr[-4000:]}')
    report = (target / 'cargo-timings' / 'cargo-timing.html').read_text()
    units = json.loads(re.search(r'const UNIT_DATA = (\[.*?\]);', report, re.S).group(1))
    return seconds, units


def unit_times(units):
    """name -> (start, duration) of each unit, build scripts named apart."""
    out = {}
    for u in units:
        name = u['name'] + (' ' + u['target'].strip() if u['target'].strip() else '')
        out[name] = (u['start'], u['duration'])
    return out


def spread(xs):
    return f'{median(xs):.2f} s ({min(xs):.2f}..{max(xs):.2f})'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--runs', type=int, default=5)
    ap.add_argument('--jobs', type=int, default=2)
    ap.add_argument('--bin', default='gitlike', help='the example binary to build')
    ap.add_argument('--live', action='store_true', help='build the working tree itself, not a snapshot')
    ap.add_argument('--tree', help='build this workspace instead of a snapshot of the working tree')
    ap.add_argument('--work', type=Path, default=DEFAULT_WORK,
                    help=f'where the snapshot, the peer and the target directories go (default {DEFAULT_WORK})')
    ap.add_argument('--variant', action='append', default=[], metavar='NAME=TREE',
                    help='also build this workspace, round-robin with the others')
    ap.add_argument('--variant-env', action='append', default=[], metavar='NAME:VAR=VALUE',
                    help='an environment variable for the builds of one variant')
    args = ap.parse_args()

    work = args.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    if args.tree:
        tree = Path(args.tree).resolve()
    else:
        tree = ROOT if args.live else snapshot(work / 'tree', with_examples=True)
    peer = make_peer(work)
    variants = {'varlo': tree}
    for v in args.variant:
        name, _, path = v.partition('=')
        variants[name] = Path(path).resolve()
    envs = {name: {} for name in variants}
    for v in args.variant_env:
        name, _, setting = v.partition(':')
        var, _, value = setting.partition('=')
        if name not in envs:
            sys.exit(f'--variant-env {v}: no variant {name}')
        envs[name][var] = value
    times = {name: [] for name in variants}
    times['argh'] = []
    splits = {name: {} for name in variants}
    for run in range(args.runs):
        for i, (name, workspace) in enumerate(variants.items()):
            s, units = cold(workspace, work / f'target-varlo-{i}', args.jobs,
                            ['-p', 'varlo-examples', '--bin', args.bin], envs[name])
            times[name].append(s)
            for unit, (start, duration) in unit_times(units).items():
                splits[name].setdefault(unit, []).append((start, duration))
        times['argh'].append(cold(peer, work / 'target-argh', args.jobs, [])[0])
        print(f'run {run + 1}/{args.runs}: ' + ', '.join(f'{n} {t[-1]:.2f} s' for n, t in times.items()),
              file=sys.stderr)

    a = median(times['argh'])
    print(f'cold build at -j {args.jobs}, median of {args.runs} runs (min..max)')
    print(f'  argh small CLI:  {spread(times["argh"])}')
    for name in variants:
        v = median(times[name])
        print(f'  {name} example `{args.bin}`:  {spread(times[name])}   ratio to argh {v / a:.3f}')
        print('    units (median start, median duration):')
        for unit, xs in sorted(splits[name].items(), key=lambda kv: median([x[0] for x in kv[1]])):
            print(f'      {unit:38} start {median([x[0] for x in xs]):5.2f} s  took {median([x[1] for x in xs]):5.2f} s')
        core = [d for n, xs in splits[name].items() if n.endswith('build-script (run)') for _, d in xs]
        if core:
            print(f'    C++ core (build script run) / whole build: {median(core) / v:.0%}')


if __name__ == '__main__':
    main()
