#!/usr/bin/env bash
# Macro-expansion time inside rustc (`-Z time-passes`, its expand_crate line) for generated
# command lines of several sizes: varlo's derives, the floor (the same output tokens replayed by
# a macro that only decodes them), and the peer library argh built from Debian's crate sources.
#
#   bash bench/rustc_expand.sh [RUNS]        (default 3 runs; the median is printed)
#
# Output: one line per crate: lib shape size expand_crate-seconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-3}
work=$root/build/bench/rustc
mkdir -p "$work"
registry=/usr/share/cargo/registry

median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

# expand_time DIR [ENV...]: median expand_crate seconds of building DIR's main.rs.
expand_time() {
  local dir=$1
  shift
  (cd "$dir" && env "$@" cargo build --offline -q 2>/dev/null || true)
  for _ in $(seq "$runs"); do
    touch "$dir/src/main.rs"
    (cd "$dir" && env "$@" RUSTC_BOOTSTRAP=1 cargo rustc --offline -q --bin "$(basename "$dir")" -- -Z time-passes 2>&1 |
      awk '/expand_crate/ {for (i = 1; i <= NF; i++) if ($i == "time:") {v = $(i + 1); sub(";", "", v); print v}}' | head -n 1)
  done | median
}

make_crate() {  # make_crate LIB SHAPE SIZE
  local lib=$1 shape=$2 size=$3 dir=$work/$1-$2-$3
  mkdir -p "$dir/src"
  python3 "$root/bench/gen_cli.py" "$lib" "$shape" "$size" >"$dir/src/main.rs"
  if [ "$lib" = varlo ]; then
    cat >"$dir/Cargo.toml" <<EOF
[package]
name = "$lib-$shape-$size"
version = "0.0.0"
edition = "2021"
[dependencies]
varlo = { path = "$root/crates/varlo" }
[workspace]
EOF
  else
    cat >"$dir/Cargo.toml" <<EOF
[package]
name = "$lib-$shape-$size"
version = "0.0.0"
edition = "2021"
[dependencies]
argh = "0.1"
[workspace]
EOF
    mkdir -p "$dir/.cargo"
    cat >"$dir/.cargo/config.toml" <<EOF
[source.crates-io]
replace-with = "debian"
[source.debian]
directory = "$registry"
EOF
  fi
  echo "$dir"
}

export CARGO_TARGET_DIR=$work/target
for shape in fields variants; do
  if [ $shape = fields ]; then sizes="20 200 2000"; else sizes="10 100 1000"; fi
  for size in $sizes; do
    dir=$(make_crate varlo $shape $size)
    t=$(expand_time "$dir")
    # The floor: capture the core's output once, then replay it without running the core.
    capture=$work/capture-$shape-$size
    rm -rf "$capture" && mkdir -p "$capture"
    touch "$dir/src/main.rs"
    (cd "$dir" && VARLO_DERIVE_CAPTURE_DIR=$capture cargo build --offline -q 2>/dev/null || true)
    floor=$(expand_time "$dir" VARLO_DERIVE_REPLAY_DIR="$capture")
    echo "varlo $shape $size $t"
    echo "floor $shape $size $floor"
    if [ -d "$registry/argh-0.1.9" ]; then
      dir=$(CARGO_TARGET_DIR=$work/target-argh make_crate argh $shape $size)
      echo "argh $shape $size $(CARGO_TARGET_DIR=$work/target-argh expand_time "$dir")"
    fi
  done
done
