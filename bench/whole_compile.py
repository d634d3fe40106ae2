#!/usr/bin/env python3
"""The whole compile of a user's crate: what a user of the derives waits for.

    python3 bench/whole_compile.py [--runs N] [--cases fields:20,fields:200,...] [--no-ir]

For generated command lines of 20, 200 and 2000 fields and 100 and 1000 variants (bench/gen_cli.py),
the varlo crate and the same command line for the peer argh (0.1, from Debian's crate sources) are
compiled round-robin, each run going through every case and both libraries:

  build   `cargo rustc` of the binary in the dev profile, non-incremental, after touching main.rs;
  check   the same with `--profile check` (what `cargo check` does);
  incr    an incremental dev build after one doc comment (the first option's or subcommand's) was
          edited, in a copy of the crate with its own target directory.

Each timed build passes `-Z time-passes` (RUSTC_BOOTSTRAP=1), so the user crate's compile is split
by rustc pass: expansion (expand_crate), type check (type_check_crate), borrow check
(MIR_borrow_checking), codegen to LLVM IR (codegen_crate), LLVM (LLVM_passes), link, and the total.
Dependencies are built once beforehand and never timed. Then one build per crate with
`--emit=llvm-ir -C codegen-units=1` gives the IR of the crate: its lines in all, and the largest
functions by lines.

Figures are medians over the runs, with min..max. The machine is shared: the default is two runs
(the 2000-field and 1000-variant crates take tens of seconds each); compare ratios within a run.
"""
import argparse
import os
import re
import shutil
import statistics
import subprocess
import sys
import time
from pathlib import Path

import benchlib
from benchlib import ROOT, snapshot

WORK = ROOT / 'build' / 'bench' / 'whole'
DEFAULT_CASES = 'fields:20,fields:200,fields:2000,variants:100,variants:1000'
PASSES = [('expand', 'expand_crate'), ('typeck', 'type_check_crate'), ('borrowck', 'MIR_borrow_checking'),
          ('codegen', 'codegen_crate'), ('llvm', 'LLVM_passes'), ('link', 'link'), ('total', 'total')]
MODES = ['build', 'check', 'incr']


def time_passes(stderr):
    """The seconds of each pass in `-Z time-passes` output (the first line of each name)."""
    out = {}
    for line in stderr.splitlines():
        m = re.match(r'time:\s+([\d.]+);.*\t(\S+)$', line)
        if m and m.group(2) not in out:
            out[m.group(2)] = float(m.group(1))
    return {key: out.get(name, 0.0) for key, name in PASSES}


def cargo_rustc(crate, target, profile_args, rustc_args, incremental=False):
    """One build of the crate's binary (its dependencies already built): wall seconds and rustc's
    stderr."""
    env = dict(os.environ, RUSTC_BOOTSTRAP='1', CARGO_TARGET_DIR=str(target),
               CARGO_INCREMENTAL='1' if incremental else '0')
    env.setdefault('CARGO_BUILD_JOBS', '4')  # the machine is shared
    for var in ['RUSTFLAGS', 'VARLO_DERIVE_TIMINGS', 'VARLO_DERIVE_CAPTURE_DIR', 'VARLO_DERIVE_REPLAY_DIR']:
        env.pop(var, None)
    args = ['cargo', 'rustc', '--offline', '-q', '--bin', crate.name] + profile_args + ['--'] + rustc_args
    t0 = time.monotonic()
    r = subprocess.run(args, cwd=crate, env=env, capture_output=True, text=True)
    seconds = time.monotonic() - t0
    if r.returncode != 0:
        sys.exit(f'building {crate} failed:\n{r.stderr[-4000:]}')
    return seconds, r.stderr


TIMED = ['-Z', 'time-passes', '-A', 'warnings']


def timed_build(crate, target, mode):
    if mode != 'incr':
        (crate / 'src' / 'main.rs').touch()
    profile = ['--profile', 'check'] if mode == 'check' else []
    wall, stderr = cargo_rustc(crate, target, profile, TIMED, incremental=(mode == 'incr'))
    passes = time_passes(stderr)
    passes['wall'] = wall
    return passes


DOC_LINE = re.compile(r'^(\s*///.*\b0\b.*?)( \(edited\))?$', re.M)


def edit_doc_comment(crate):
    """Edits the first doc comment that names item 0: appends " (edited)", or takes it away."""
    main = crate / 'src' / 'main.rs'
    text = main.read_text()
    m = DOC_LINE.search(text)
    if not m:
        sys.exit(f'no doc comment of item 0 in {main}')
    new = m.group(1) + ('' if m.group(2) else ' (edited)')
    main.write_text(text[:m.start()] + new + text[m.end():])


# --- IR sizes ---------------------------------------------------------------------------------

def demangle(symbols):
    """Readable paths of mangled Rust symbols (through c++filt, which knows both manglings), with
    the crate hashes left out; the symbols themselves where c++filt is missing."""
    try:
        r = subprocess.run(['c++filt'], input='\n'.join(symbols), capture_output=True, text=True, check=True)
        names = r.stdout.splitlines()
    except (OSError, subprocess.CalledProcessError):
        return symbols
    if len(names) != len(symbols):
        return symbols
    return [re.sub(r'\[[0-9a-f]{16}\]', '', n) for n in names]


def ir_functions(ll_text):
    """(lines, name) of every function defined in an LLVM IR module, largest first."""
    out, name, count = [], None, 0
    for line in ll_text.splitlines():
        if line.startswith('define '):
            m = re.search(r'@("?)([^"(]+)\1\(', line)
            name, count = m.group(2) if m else line, 0
        elif name is not None:
            count += 1
            if line == '}':
                out.append((count, name))
                name = None
    out.sort(reverse=True)
    return [(n, readable) for (n, _), readable in zip(out, demangle([name for _, name in out]))]


def ir_sizes(crate, target):
    deps = target / 'debug' / 'deps'
    stem = crate.name.replace('-', '_')
    for old in deps.glob(f'{stem}-*.ll'):
        old.unlink()
    cargo_rustc(crate, target, [], ['--emit=llvm-ir', '-C', 'codegen-units=1', '-A', 'warnings'])
    lls = sorted(deps.glob(f'{stem}-*.ll'), key=lambda p: p.stat().st_mtime)
    if not lls:
        sys.exit(f'no LLVM IR written for {crate}')
    text = lls[-1].read_text()
    return len(text.splitlines()), ir_functions(text)


# --- report -----------------------------------------------------------------------------------

def spread(xs):
    return f'{statistics.median(xs):.2f} ({min(xs):.2f}..{max(xs):.2f})'


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--runs', type=int, default=2)
    ap.add_argument('--cases', default=DEFAULT_CASES, help=f'shape:size,... (default {DEFAULT_CASES})')
    ap.add_argument('--modes', default=','.join(MODES))
    ap.add_argument('--no-ir', action='store_true', help='skip the LLVM IR sizes')
    ap.add_argument('--top', type=int, default=6, help='how many of the largest functions to list')
    ap.add_argument('--live', action='store_true', help='build the working tree itself, not a snapshot')
    args = ap.parse_args()
    if not benchlib.have_argh():
        sys.exit(f'argh 0.1 is not in {benchlib.REGISTRY}')
    libs = ['argh', 'varlo']
    modes = args.modes.split(',')
    cases = [(c.split(':')[0], int(c.split(':')[1])) for c in args.cases.split(',')]

    WORK.mkdir(parents=True, exist_ok=True)
    tree = ROOT if args.live else snapshot(WORK / 'tree')
    crates, incr = {}, {}
    for shape, size in cases:
        for lib in libs:
            crates[(lib, shape, size)] = benchlib.make_crate(WORK, lib, shape, size, tree)
            # The incremental copy keeps its own text (with the edits) and its own target.
            incr[(lib, shape, size)] = benchlib.make_crate(WORK / 'incr', lib, shape, size, tree)

    def target(lib, mode):
        return WORK / (f'target-{lib}-incr' if mode == 'incr' else f'target-{lib}')

    # Warm-up: dependencies (and the C++ core) built, the incremental caches filled.
    for key, crate in crates.items():
        for mode in modes:
            c = incr[key] if mode == 'incr' else crate
            timed_build(c, target(key[0], mode), mode)
        print(f'warm-up {key[0]} {key[1]} {key[2]} done', file=sys.stderr)

    samples = {(lib, shape, size, mode): [] for lib in libs for shape, size in cases for mode in modes}
    for run in range(args.runs):
        for shape, size in cases:
            for mode in modes:
                for lib in libs:
                    key = (lib, shape, size)
                    if mode == 'incr':
                        edit_doc_comment(incr[key])
                        s = timed_build(incr[key], target(lib, mode), mode)
                    else:
                        s = timed_build(crates[key], target(lib, mode), mode)
                    samples[(lib, shape, size, mode)].append(s)
            print(f'run {run + 1}/{args.runs}: {shape} {size} done', file=sys.stderr)

    def med(lib, shape, size, mode, key='total'):
        return statistics.median(s[key] for s in samples[(lib, shape, size, mode)])

    print(f'Whole compile of the user crate, rustc -Z time-passes, seconds: median of {args.runs} runs (min..max).')
    print('build = dev profile, non-incremental; check = --profile check; incr = incremental dev build '
          'after one doc comment changed.')
    for mode in modes:
        print(f'\n## {mode}\n')
        print('| shape | size | argh total | varlo total | varlo/argh | argh wall | varlo wall |')
        print('|---|---|---|---|---|---|---|')
        for shape, size in cases:
            a = [s['total'] for s in samples[('argh', shape, size, mode)]]
            v = [s['total'] for s in samples[('varlo', shape, size, mode)]]
            aw = [s['wall'] for s in samples[('argh', shape, size, mode)]]
            vw = [s['wall'] for s in samples[('varlo', shape, size, mode)]]
            print(f'| {shape} | {size} | {spread(a)} | {spread(v)} | '
                  f'{statistics.median(v) / statistics.median(a):.2f}x | {spread(aw)} | {spread(vw)} |')
        print('\nBy pass (medians):\n')
        print('| shape | size | lib | ' + ' | '.join(k for k, _ in PASSES) + ' |')
        print('|---|---|---|' + '---|' * len(PASSES))
        for shape, size in cases:
            for lib in libs:
                print(f'| {shape} | {size} | {lib} | ' +
                      ' | '.join(f'{med(lib, shape, size, mode, k):.2f}' for k, _ in PASSES) + ' |')
        for shape in sorted({s for s, _ in cases}):
            sizes = sorted(n for s, n in cases if s == shape)
            if len(sizes) >= 2:
                small, large = sizes[-2], sizes[-1]
                print(f'\ngrowth {shape} {large} vs {small}: ' + ', '.join(
                    f'{lib} {med(lib, shape, large, mode) / med(lib, shape, small, mode):.2f}x' for lib in libs))

    if not args.no_ir:
        print('\n## LLVM IR (dev profile, --emit=llvm-ir -C codegen-units=1), lines\n')
        for shape, size in cases:
            for lib in libs:
                total, funcs = ir_sizes(crates[(lib, shape, size)], WORK / f'target-{lib}')
                print(f'{shape} {size} {lib}: {total} lines in {len(funcs)} functions; largest:')
                for lines, name in funcs[:args.top]:
                    print(f'    {lines:>9}  {name}')


if __name__ == '__main__':
    main()
