#!/usr/bin/env python3
"""What every user pays: the binary size, cold build, rebuild and parse time of a small program.

    python3 bench/small_program.py [--runs N] [--parse-runs N] [--pin CPUS] [--live | --tree DIR]
                                   [--size-only]

One small program (bench/small/*.rs: a required `--number <u32>`, an optional `--opt-number`, a
`--width` with a default and a custom parser, path positionals, printing what it parsed) in three
crates: a no-op `fn main() {}`, argh 0.1 (built from Debian's crate sources as an offline
directory source) and varlo (a snapshot of the working tree, as a path dependency). Each run goes
through every measurement and, within it, the three programs in turn, so that the machine's
load drifts through all of them alike:

  j2, j8      `cargo clean` then `cargo build -j N` (dev profile), wall time;
  j2 pinned   the same at -j 2 under `taskset` to two CPUs, as on a two-core machine, where a
              build script that runs more compilers than cargo granted it slows everything else;
  rebuild     `touch src/main.rs` then `cargo build -j 8`, wall time;
  parse       the release binary with `--number 42` and 1000 paths, wall time of the process
              (output to /dev/null), median of --parse-runs per run;
  passes      the rebuild's split by rustc pass (`-Z time-passes`: expansion, type and borrow
              check, codegen, LLVM, link), and that of `varlo_rt`'s own compile as a dependency.

The crates give their dependencies the profile a user's dependencies get from a registry
(non-incremental: `[profile.dev.package."*"] incremental = false`); cargo would otherwise
build the path dependencies incrementally. The release binaries are built once (their size does
not vary) and stripped into a copy; the unstripped one gives the breakdown of its bytes by crate
and by function (`nm -S --size-sort -C`) and the sections (`readelf -SW`). Cargo's `--timings`
report of the -j 2 and -j 8 builds gives the units of the cold build (start, duration, end) and the
critical path into the program.

Figures are medians over the runs with min..max; the load average before and after is printed.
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

from benchlib import DEBIAN_SOURCE, ROOT, have_argh, median, snapshot, write_if_changed

WORK = ROOT / 'build' / 'bench' / 'small'
PROGRAMS = ['noop', 'argh', 'varlo']
MANIFEST = '''[package]
name = "small-{name}"
version = "0.0.0"
edition = "2021"
[dependencies]
{dep}
# What a dependency from a registry gets: cargo builds only local crates incrementally.
[profile.dev.package."*"]
incremental = false
[workspace]
'''
PATHS = [f'dir{i % 10}/file{i}.txt' for i in range(1000)]


def make_crate(work, name, tree):
    d = work / name
    (d / 'src').mkdir(parents=True, exist_ok=True)
    write_if_changed(d / 'src' / 'main.rs', (ROOT / 'bench' / 'small' / f'{name}.rs').read_text())
    dep = {'noop': '', 'argh': 'argh = "0.1"',
           'varlo': f'varlo = {{ path = "{tree / "crates" / "varlo"}" }}'}[name]
    if name == 'argh':
        (d / '.cargo').mkdir(exist_ok=True)
        write_if_changed(d / '.cargo' / 'config.toml', DEBIAN_SOURCE)
    write_if_changed(d / 'Cargo.toml', MANIFEST.format(name=name, dep=dep))
    return d


def env_for(target):
    env = dict(os.environ, CARGO_TARGET_DIR=str(target))
    for var in ['RUSTFLAGS', 'CARGO_INCREMENTAL', 'CARGO_BUILD_JOBS', 'VARLO_DERIVE_TIMINGS',
                'VARLO_DERIVE_CAPTURE_DIR', 'VARLO_DERIVE_REPLAY_DIR', 'CXX', 'CXXFLAGS', 'AR']:
        env.pop(var, None)
    return env


def cargo(crate, target, args, pin=None):
    cmd = ['cargo', 'build', '--offline', '-q'] + args
    if pin:
        cmd = ['taskset', '-c', pin] + cmd
    t0 = time.monotonic()
    r = subprocess.run(cmd, cwd=crate, env=env_for(target), capture_output=True, text=True)
    seconds = time.monotonic() - t0
    if r.returncode != 0:
        sys.exit(f'{" ".join(cmd)} in {crate} failed:\n{r.stderr[-4000:]}')
    return seconds


def cold(crate, target, jobs, pin=None):
    """Seconds of `cargo clean && cargo build -j N`, and the units of cargo's timing report."""
    shutil.rmtree(target, ignore_errors=True)
    seconds = cargo(crate, target, ['-j', str(jobs), '--timings'], pin)
    report = (target / 'cargo-timings' / 'cargo-timing.html').read_text()
    m = re.search(r'const UNIT_DATA = (\[.*?\]);', report, re.S)
    return seconds, json.loads(m.group(1)) if m else []


def rebuild(crate, target):
    (crate / 'src' / 'main.rs').touch()
    return cargo(crate, target, ['-j', '8'])


PASSES = [('expand', 'expand_crate'), ('type check', 'type_check_crate'), ('borrow check', 'MIR_borrow_checking'),
          ('codegen', 'codegen_crate'), ('LLVM', 'LLVM_passes'), ('link', 'link'), ('total', 'total')]


def time_passes(crate, target, args, touch):
    """rustc's `-Z time-passes` seconds by pass of one `cargo rustc ARGS` after touching `touch`."""
    touch.touch()
    env = dict(env_for(target), RUSTC_BOOTSTRAP='1')
    r = subprocess.run(['cargo', 'rustc', '--offline', '-q', '-j', '8'] + args + ['--', '-Z', 'time-passes'],
                       cwd=crate, env=env, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit(f'cargo rustc in {crate} failed:\n{r.stderr[-4000:]}')
    seen = {}
    for line in r.stderr.splitlines():
        m = re.match(r'time:\s+([\d.]+);.*\t(\S+)$', line)
        if m and m.group(2) not in seen:
            seen[m.group(2)] = float(m.group(1))
    return {key: seen.get(name, 0.0) for key, name in PASSES}


def parse_time(binary, n):
    """Median wall seconds of n runs of the binary on `--number 42` and 1000 paths."""
    args = [str(binary)] if binary.name == 'small-noop' else [str(binary), '--number', '42'] + PATHS
    xs = []
    with open(os.devnull, 'w') as null:
        for _ in range(n):
            t0 = time.perf_counter()
            r = subprocess.run(args, stdout=null, stderr=subprocess.PIPE)
            xs.append(time.perf_counter() - t0)
            if r.returncode != 0:
                sys.exit(f'{binary} failed: {r.stderr.decode()[-2000:]}')
    return median(xs)


def unit_name(u):
    target = u['target'].strip()
    return u['name'] + (' ' + target if target else '')


def loadavg():
    return ' '.join(f'{x:.1f}' for x in os.getloadavg())


# Symbols without a Rust path: the C runtime, compiler intrinsics, sections' start markers.
def owner(name):
    """The crate a demangled symbol belongs to: the first segment of the function's path, or of
    the type in `<T as Trait>::f`. A generic function of std made for a runtime type counts for
    std; the breakdown puts those apart."""
    n = name
    while n.startswith('<'):
        n = n[1:]
    n = re.sub(r'^(impl |dyn |&mut |&|\*const |\*mut |\[)+', '', n)
    m = re.match(r'([A-Za-z_][A-Za-z0-9_]*)::', n)
    if not m:
        return '(no crate)'
    crate = m.group(1)
    return 'std' if crate in ('std', 'core', 'alloc', 'std_detect', 'panic_unwind', 'rustc_demangle',
                              'addr2line', 'gimli', 'object', 'miniz_oxide', 'adler', 'adler2',
                              'hashbrown', 'memchr') else crate


def module(name):
    """The crate and first module of a symbol, as `varlo_rt::parse`."""
    n = name.lstrip('<')
    n = re.sub(r'^(impl |dyn |&mut |&)+', '', n)
    parts = re.match(r'([A-Za-z_][A-Za-z0-9_]*)::([A-Za-z_][A-Za-z0-9_]*)', n)
    return f'{parts.group(1)}::{parts.group(2)}' if parts else owner(name)


def symbols(binary):
    out = subprocess.run(['nm', '-S', '--size-sort', '-C', str(binary)], check=True, capture_output=True,
                         text=True).stdout
    syms = []
    for line in out.splitlines():
        m = re.match(r'([0-9a-f]+) ([0-9a-f]+) (\S) (.*)$', line)
        if m:
            syms.append((int(m.group(2), 16), m.group(3), re.sub(r'::h[0-9a-f]{16}$', '', m.group(4))))
    return syms


def sections(binary):
    out = subprocess.run(['readelf', '-SW', str(binary)], check=True, capture_output=True, text=True).stdout
    sizes = {}
    for line in out.splitlines():
        m = re.match(r'\s*\[\s*\d+\]\s+(\S+)\s+\S+\s+[0-9a-f]+\s+[0-9a-f]+\s+([0-9a-f]+)', line)
        if m:
            sizes[m.group(1)] = int(m.group(2), 16)
    return sizes


def kib(n):
    return f'{n / 1024:.1f}'


def spread(xs, unit='s', scale=1.0, digits=2):
    return f'{median(xs) * scale:.{digits}f} {unit} ({min(xs) * scale:.{digits}f}..{max(xs) * scale:.{digits}f})'


def breakdown(binaries, top):
    print('\n## Bytes of the release binaries (unstripped copy, `nm -S --size-sort -C`, text and data symbols)')
    secs = {p: sections(b) for p, b in binaries.items()}
    names = ['.text', '.rodata', '.eh_frame', '.eh_frame_hdr', '.data.rel.ro', '.gcc_except_table']
    print('\n| section (KiB) | ' + ' | '.join(PROGRAMS) + ' |\n|---|' + '---|' * len(PROGRAMS))
    for s in names:
        print(f'| {s} | ' + ' | '.join(kib(secs[p].get(s, 0)) for p in PROGRAMS) + ' |')
    by = {}
    syms = {}
    for p, b in binaries.items():
        syms[p] = [s for s in symbols(b) if s[1] in 'tTwWrRdDbB']
        for size, _, name in syms[p]:
            crate = owner(name)
            if crate == 'std' and re.search(r'\bvarlo_rt::', name):
                crate = 'std, made for varlo_rt types'
            by.setdefault(crate, {}).setdefault(p, 0)
            by[crate][p] += size
    print('\n| crate (KiB of symbols) | ' + ' | '.join(PROGRAMS) + ' |\n|---|' + '---|' * len(PROGRAMS))
    for crate, sizes in sorted(by.items(), key=lambda kv: -max(kv[1].values())):
        if max(sizes.values()) >= 512:
            print(f'| {crate} | ' + ' | '.join(kib(sizes.get(p, 0)) for p in PROGRAMS) + ' |')
    mods = {}
    for size, _, name in syms['varlo']:
        if owner(name) == 'varlo_rt':
            mods[module(name)] = mods.get(module(name), 0) + size
    print('\nvarlo_rt by module (KiB): ' + ', '.join(f'{m.split("::", 1)[1]} {kib(s)}'
                                                   for m, s in sorted(mods.items(), key=lambda kv: -kv[1])))
    print(f'\nLargest {top} symbols of the varlo program:\n')
    print('| bytes | crate | symbol |\n|---|---|---|')
    for size, _, name in sorted(syms['varlo'], reverse=True)[:top]:
        short = name if len(name) <= 110 else name[:107] + '...'
        print(f'| {size} | {owner(name)} | `{short}` |')
    # Generic code: one copy per type it was instantiated for.
    families = {}
    for size, _, name in syms['varlo']:
        fam = re.sub(r'<[^<>]*(<[^<>]*(<[^<>]*>[^<>]*)*>[^<>]*)*>', '<..>', name)
        families.setdefault(fam, [0, 0])
        families[fam][0] += size
        families[fam][1] += 1
    multi = [(s, c, f) for f, (s, c) in families.items() if c > 2]
    print(f'\nGeneric functions with more than two copies in the varlo program (largest {top // 2}):\n')
    print('| KiB | copies | function |\n|---|---|---|')
    for s, c, f in sorted(multi, reverse=True)[:top // 2]:
        print(f'| {kib(s)} | {c} | `{f[:110]}` |')


def critical_path(all_units, jobs):
    """The median start, duration and end of each unit of the varlo builds at -j N."""
    rows = {}
    for units in all_units:
        for u in units:
            rows.setdefault(unit_name(u), []).append((u['start'], u['duration']))
    print(f'\n## Cold build of the varlo program at -j {jobs}: cargo\'s units (median of the runs)\n')
    print('| unit | start | took | ends |\n|---|---|---|---|')
    for name, xs in sorted(rows.items(), key=lambda kv: median([x[0] for x in kv[1]])):
        start = median([x[0] for x in xs])
        took = median([x[1] for x in xs])
        print(f'| {name} | {start:.2f} s | {took:.2f} s | {median([x[0] + x[1] for x in xs]):.2f} s |')
    ends = {n: median([x[0] + x[1] for x in xs]) for n, xs in rows.items()}
    rt = next((e for n, e in ends.items() if n.startswith('varlo_rt')), None)
    dv = ends.get('varlo_derive')
    if rt is not None and dv is not None:
        which = 'varlo_derive (the C++ core\'s chain)' if dv > rt else 'varlo_rt'
        print(f'\nThe facade and the program wait for both; the later is {which}: varlo_rt ends at {rt:.2f} s, '
              f'varlo_derive at {dv:.2f} s.')


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument('--runs', type=int, default=5)
    ap.add_argument('--parse-runs', type=int, default=21, help='process runs per parse figure')
    ap.add_argument('--pin', help='the two CPUs of the pinned -j 2 builds (default: the last two allowed)')
    ap.add_argument('--live', action='store_true', help='build the working tree itself, not a snapshot')
    ap.add_argument('--tree', help='build against this workspace instead of a snapshot')
    ap.add_argument('--top', type=int, default=30, help='symbols listed in the breakdown')
    ap.add_argument('--work', type=Path, default=WORK)
    ap.add_argument('--size-only', action='store_true',
                    help='only the release binaries: their sizes and the breakdown of their bytes')
    args = ap.parse_args()
    if not have_argh():
        sys.exit('argh 0.1 is not under /usr/share/cargo/registry: apt-get install librust-argh-dev')
    work = args.work.resolve()
    work.mkdir(parents=True, exist_ok=True)
    tree = Path(args.tree).resolve() if args.tree else ROOT if args.live else snapshot(work / 'tree')
    crates = {p: make_crate(work, p, tree) for p in PROGRAMS}
    cpus = sorted(os.sched_getaffinity(0))
    pin = args.pin or f'{cpus[-2]},{cpus[-1]}'
    print(f'load average at the start: {loadavg()} ({len(cpus)} CPUs)', file=sys.stderr)

    # Release binaries first: the size, the breakdown and the parse runs use them.
    binaries = {}
    for p in PROGRAMS:
        target = work / f'target-release-{p}'
        cargo(crates[p], target, ['--release', '-j', '8'])
        binaries[p] = target / 'release' / f'small-{p}'
    stripped = {}
    for p, b in binaries.items():
        s = b.with_name(b.name + '.stripped')
        subprocess.run(['strip', '-o', str(s), str(b)], check=True)
        stripped[p] = s.stat().st_size
    if args.size_only:
        n, a, v = (stripped[p] for p in PROGRAMS)
        print(f'release binary, stripped: no-op {kib(n)} KiB, argh +{kib(a - n)} KiB, varlo +{kib(v - n)} KiB '
              f'({v - n} bytes)')
        breakdown(binaries, args.top)
        return

    figures = {key: {p: [] for p in PROGRAMS} for key in ['j2', 'j2 pinned', 'j8', 'rebuild', 'parse']}
    varlo_units = []
    varlo_units_j8 = []
    rebuild_passes = {p: {} for p in PROGRAMS}
    rt_passes = {}
    for run in range(args.runs):
        for p in PROGRAMS:
            target = work / f'target-{p}'
            s, units = cold(crates[p], target, 2)
            figures['j2'][p].append(s)
            if p == 'varlo':
                varlo_units.append(units)
            figures['j2 pinned'][p].append(cold(crates[p], target, 2, pin)[0])
        for p in PROGRAMS:
            s, units = cold(crates[p], work / f'target-{p}', 8)
            figures['j8'][p].append(s)
            if p == 'varlo':
                varlo_units_j8.append(units)
        for p in PROGRAMS:
            rebuild(crates[p], work / f'target-{p}')  # the first rebuild after a cold build is not timed
        for _ in range(3):
            for p in PROGRAMS:
                figures['rebuild'][p].append(rebuild(crates[p], work / f'target-{p}'))
        for p in PROGRAMS:
            figures['parse'][p].append(parse_time(binaries[p], args.parse_runs))
        for p in PROGRAMS:
            c = crates[p]
            # The first build with these flags is not incremental over the last `cargo build`.
            time_passes(c, work / f'target-{p}', ['--bin', f'small-{p}'], c / 'src' / 'main.rs')
            passes = time_passes(c, work / f'target-{p}', ['--bin', f'small-{p}'], c / 'src' / 'main.rs')
            for key, secs in passes.items():
                rebuild_passes[p].setdefault(key, []).append(secs)
        # The runtime's own compile, as a dependency is compiled (non-incremental), after a change.
        passes = time_passes(crates['varlo'], work / 'target-varlo', ['-p', 'varlo_rt'],
                             tree / 'crates' / 'varlo_rt' / 'src' / 'lib.rs')
        for key, secs in passes.items():
            rt_passes.setdefault(key, []).append(secs)
        print(f'run {run + 1}/{args.runs} (load {loadavg()}): ' +
              ', '.join(f'{p} j2 {figures["j2"][p][-1]:.2f} s' for p in PROGRAMS), file=sys.stderr)

    print(f'# Small program: no-op, argh, varlo ({args.runs} runs, round-robin; load average at the end '
          f'{loadavg()} on {len(cpus)} CPUs)\n')
    print('| | no-op | argh | varlo | varlo / argh |\n|---|---|---|---|---|')
    n, a, v = (stripped[p] for p in PROGRAMS)
    print(f'| release binary, stripped | {kib(n)} KiB | +{kib(a - n)} KiB | +{kib(v - n)} KiB | '
          f'{(v - n) / max(a - n, 1):.1f}x over the no-op |')
    rows = [('full debug build, -j 2', 'j2', 's', 1, 2), ('full debug build, -j 2 on 2 CPUs (taskset)', 'j2 pinned', 's', 1, 2),
            ('full debug build, -j 8', 'j8', 's', 1, 2), ('rebuild after touching main.rs, -j 8', 'rebuild', 'ms', 1000, 0),
            ('parse of `--number 42` and 1000 paths', 'parse', 'ms', 1000, 2)]
    for label, key, unit, scale, digits in rows:
        f = figures[key]
        ratio = median(f['varlo']) / median(f['argh'])
        if key == 'rebuild':
            over = (median(f['varlo']) - median(f['noop'])) / max(median(f['argh']) - median(f['noop']), 1e-9)
            extra = f'{ratio:.2f}x; {over:.2f}x over the no-op'
        else:
            extra = f'{ratio:.2f}x'
        print(f'| {label} | ' + ' | '.join(spread(f[p], unit, scale, digits) for p in PROGRAMS) + f' | {extra} |')
    print('\n## The rebuild after touching main.rs by rustc pass (`-Z time-passes`, ms, median of the runs)\n')
    print('| | ' + ' | '.join(k for k, _ in PASSES) + ' |\n|---|' + '---|' * len(PASSES))
    for p in PROGRAMS:
        print(f'| {p} | ' + ' | '.join(f'{median(rebuild_passes[p][k]) * 1000:.0f}' for k, _ in PASSES) + ' |')
    print('\n`varlo_rt` compiled as a dependency (non-incremental, -j 8), by pass (s): ' +
          ', '.join(f'{k} {median(rt_passes[k]):.2f}' for k, _ in PASSES))
    critical_path(varlo_units, 2)
    critical_path(varlo_units_j8, 8)
    breakdown(binaries, args.top)


if __name__ == '__main__':
    main()
