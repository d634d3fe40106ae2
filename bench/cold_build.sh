#!/usr/bin/env bash
# Cold build at -j 2: the example CLI (derive crate with its C++ core, runtime, example) and a
# small CLI of the peer library argh, built in the same run. Prints the median of RUNS builds
# each, and the C++ core's share (the build script's compile of the core, timed by itself).
#
#   bash bench/cold_build.sh [RUNS]      (default 5)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-5}
work=$root/build/bench/cold
mkdir -p "$work"

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
now() { date +%s.%N; }

cold() {  # cold DIR TARGET_DIR [cargo args...]: seconds of one clean build
  local dir=$1 target=$2
  shift 2
  rm -rf "$target"
  local t0 t1
  t0=$(now)
  (cd "$dir" && CARGO_TARGET_DIR=$target cargo build --offline -q -j 2 "$@" >/dev/null 2>&1)
  t1=$(now)
  echo "$t1 - $t0" | bc
}

peer=$work/argh-small
mkdir -p "$peer/src" "$peer/.cargo"
python3 "$root/bench/gen_cli.py" argh fields 20 >"$peer/src/main.rs"
cat >"$peer/Cargo.toml" <<EOF
[package]
name = "argh-small"
version = "0.0.0"
edition = "2021"
[dependencies]
argh = "0.1"
[workspace]
EOF
cat >"$peer/.cargo/config.toml" <<EOF
[source.crates-io]
replace-with = "debian"
[source.debian]
directory = "/usr/share/cargo/registry"
EOF

ours=() theirs=() core=()
for _ in $(seq "$runs"); do
  ours+=("$(cold "$root" "$work/target-varlo" -p varlo-examples)")
  theirs+=("$(cold "$peer" "$work/target-argh")")
  # The core alone, compiled the way build.rs compiles it.
  core+=("$(cd "$root" && rm -rf "$work/target-core" && t0=$(now) &&
    CARGO_TARGET_DIR=$work/target-core cargo build --offline -q -j 2 -p varlo_derive >/dev/null 2>&1 &&
    echo "$(now) - $t0" | bc)")
done
v=$(printf '%s\n' "${ours[@]}" | median)
a=$(printf '%s\n' "${theirs[@]}" | median)
c=$(printf '%s\n' "${core[@]}" | median)
echo "varlo example cold build (-j 2): ${v}s"
echo "varlo_derive alone (C++ core + proc-macro crate): ${c}s"
echo "argh small CLI cold build (-j 2): ${a}s"
echo "ratio varlo/argh: $(echo "scale=3; $v / $a" | bc)"
