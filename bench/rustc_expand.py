#!/usr/bin/env python3
"""Macro-expansion time inside rustc for generated command lines of several sizes.

    python3 bench/rustc_expand.py [--runs N] [--shapes fields,variants] [--no-argh]

For each size it builds three crates and reads the `expand_crate` line of
`RUSTC_BOOTSTRAP=1 cargo rustc -- -Z time-passes`:

  varlo   the command line with varlo's derives;
  floor   the same crate while the derives replay the core's captured answers
          (VARLO_DERIVE_REPLAY_DIR): the same output tokens with the same spans, with no
          encoding and no core, only the span walk and the decoding;
  argh    the same command line for the peer library, built from Debian's crate sources.

The three are measured round-robin within each repetition, so that the machine's load drifts
through all of them alike; the figures are medians, with the spread (min..max) as the noise.
Then one build per varlo crate with VARLO_DERIVE_TIMINGS=1 gives the proc-macro crate's own
breakdown (encode / core / decode, summed over the crate's derive calls), and one replayed build
gives the floor's (span walk / decode).
"""
import argparse
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
from pathlib import Path

import benchlib
from benchlib import ROOT, snapshot

WORK = ROOT / 'build' / 'bench' / 'rustc'
SIZES = {'fields': [20, 200, 2000], 'variants': [10, 100, 1000]}


def make_crate(lib, shape, size, tree=ROOT):
    return benchlib.make_crate(WORK, lib, shape, size, tree)


def target_dir(lib):
    return WORK / f'target-{lib}'


def rustc(crate, lib, env=None, timings=False):
    """One build of the crate's binary, stopped once macro expansion is over (the generated code
    of the large sizes takes minutes to type-check, and only expansion is measured): the
    expansion seconds and the derive's timing lines."""
    (crate / 'src' / 'main.rs').touch()
    e = dict(os.environ, RUSTC_BOOTSTRAP='1', CARGO_TARGET_DIR=str(target_dir(lib)), CARGO_INCREMENTAL='0')
    e.pop('VARLO_DERIVE_TIMINGS', None)
    e.update(env or {})
    if timings:
        e['VARLO_DERIVE_TIMINGS'] = '1'
    args = ['cargo', 'rustc', '--offline', '-q', '--bin', crate.name, '--', '-Z', 'time-passes', '-A', 'warnings']
    p = subprocess.Popen(args, cwd=crate, env=e, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True,
                         start_new_session=True)
    lines, seconds = [], None
    for line in p.stderr:
        lines.append(line)
        m = re.match(r'time:\s+([\d.]+);.*\texpand_crate$', line.rstrip('\n'))
        if m:
            seconds = float(m.group(1))
            os.killpg(p.pid, signal.SIGKILL)
            break
    p.stderr.close()
    p.wait()
    if seconds is None:
        sys.exit(f'building {crate} gave no expand_crate line:\n{"".join(lines)[-4000:]}')
    return seconds, ''.join(lines)


UNITS = {'ns': 1e-9, 'µs': 1e-6, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}


def duration(text):
    m = re.fullmatch(r'([\d.]+)(ns|µs|us|ms|s)', text)
    return float(m.group(1)) * UNITS[m.group(2)]


def breakdown(stderr):
    """Sums of the timing switch's figures over all derive calls of a build."""
    sums = {}
    for line in stderr.splitlines():
        if not line.startswith('varlo-derive '):
            continue
        for key, value in re.findall(r'(\w+) ([\d.]+(?:ns|µs|us|ms|s))\b', line):
            sums[key] = sums.get(key, 0.0) + duration(value)
        for value, what in re.findall(r'\((\d+) (tokens|bytes)\)', line):
            sums[what] = sums.get(what, 0) + int(value)
    return sums


def ms(x):
    return f'{x * 1000:.1f}'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--runs', type=int, default=7)
    ap.add_argument('--shapes', default='fields,variants')
    ap.add_argument('--no-argh', action='store_true')
    ap.add_argument('--breakdown-runs', type=int, default=5)
    ap.add_argument('--live', action='store_true', help='build the working tree itself, not a snapshot')
    args = ap.parse_args()
    have_argh = not args.no_argh and benchlib.have_argh()
    libs = ['varlo', 'floor'] + (['argh'] if have_argh else [])

    WORK.mkdir(parents=True, exist_ok=True)
    tree = ROOT if args.live else snapshot(WORK / 'tree')
    cases = [(shape, size) for shape in args.shapes.split(',') for size in SIZES[shape]]
    crates = {}
    for shape, size in cases:
        crates[('varlo', shape, size)] = make_crate('varlo', shape, size, tree)
        if have_argh:
            crates[('argh', shape, size)] = make_crate('argh', shape, size)

    # Warm-up builds (dependencies, the C++ core), then capture each crate's answers.
    captures = {}
    for (lib, shape, size), crate in crates.items():
        rustc(crate, lib)
        if lib == 'varlo':
            cap = WORK / f'capture-{shape}-{size}'
            shutil.rmtree(cap, ignore_errors=True)
            cap.mkdir(parents=True)
            rustc(crate, lib, {'VARLO_DERIVE_CAPTURE_DIR': str(cap)})
            if not any(cap.iterdir()):
                sys.exit(f'nothing captured for {crate}')
            captures[(shape, size)] = cap

    samples = {(lib, shape, size): [] for lib in libs for shape, size in cases}
    for run in range(args.runs):
        for shape, size in cases:
            for lib in libs:
                if lib == 'floor':
                    crate, env = crates[('varlo', shape, size)], {'VARLO_DERIVE_REPLAY_DIR': str(captures[(shape, size)])}
                    build_lib = 'varlo'
                else:
                    crate, env, build_lib = crates[(lib, shape, size)], None, lib
                samples[(lib, shape, size)].append(rustc(crate, build_lib, env)[0])
        print(f'run {run + 1}/{args.runs} done', file=sys.stderr)

    med = {k: statistics.median(v) for k, v in samples.items()}
    print(f'expand_crate, median of {args.runs} runs in ms (min..max); rustc -Z time-passes reports whole ms.')
    print('Ratios are of the medians; under load the ratio of the minima is the steadier estimate.')
    header = f'{"shape":9} {"size":>5} ' + ' '.join(f'{lib:>18}' for lib in libs) + f' {"varlo/floor":>12} {"(of minima)":>11}'
    if have_argh:
        header += f' {"argh/varlo":>11}'
    print(header)
    for shape, size in cases:
        cells = []
        for lib in libs:
            v = samples[(lib, shape, size)]
            cells.append(f'{ms(med[(lib, shape, size)]):>6} ({ms(min(v))}..{ms(max(v))})'.rjust(18))
        line = f'{shape:9} {size:>5} ' + ' '.join(cells)
        line += f' {med[("varlo", shape, size)] / med[("floor", shape, size)]:>12.3f}'
        line += f' {min(samples[("varlo", shape, size)]) / min(samples[("floor", shape, size)]):>11.3f}'
        if have_argh:
            line += f' {med[("argh", shape, size)] / med[("varlo", shape, size)]:>11.2f}'
        print(line)
    for shape in args.shapes.split(','):
        small, large = SIZES[shape][1], SIZES[shape][2]
        if ('varlo', shape, large) in med:
            for lib in libs:
                print(f'growth {shape} {large} vs {small} ({lib}): '
                      f'{med[(lib, shape, large)] / med[(lib, shape, small)]:.2f}x')

    print(f'\nproc-macro breakdown (median of {args.breakdown_runs} builds each, summed over derive calls, ms);'
          ' estimate = 1 + (encode + core - spans) / median floor expand_crate')
    for shape, size in cases:
        crate = crates[('varlo', shape, size)]
        replay = {'VARLO_DERIVE_REPLAY_DIR': str(captures[(shape, size)])}
        bs, fs = [], []
        for _ in range(args.breakdown_runs):
            bs.append(breakdown(rustc(crate, 'varlo', timings=True)[1]))
            fs.append(breakdown(rustc(crate, 'varlo', replay, timings=True)[1]))
        b = {k: statistics.median(x.get(k, 0) for x in bs) for k in bs[0]}
        f = {k: statistics.median(x.get(k, 0) for x in fs) for k in fs[0]}
        print(f'{shape:9} {size:>5}  varlo: encode {ms(b.get("encode", 0))} ({b.get("tokens", 0)} tokens in), '
              f'core {ms(b.get("core", 0))}, decode {ms(b.get("decode", 0))} ({b.get("bytes", 0)} bytes out)'
              f' | floor: spans {ms(f.get("spans", 0))}, decode {ms(f.get("decode", 0))}'
              f' | estimate {1 + (b.get("encode", 0) + b.get("core", 0) - f.get("spans", 0)) / med[("floor", shape, size)]:.2f}')


if __name__ == '__main__':
    main()
