#!/usr/bin/env bash
# The in-process benchmarks (Google Benchmark): each derive from decoded tokens to encoded output,
# and the exchange alone, on the generated command lines. The core is built with the levels the
# proc-macro crate's build script uses (-O1 for the hot files, -Og for the rest; see
# crates/varlo_derive/build_units.rs), so the figures match what runs inside rustc.
#
#   bash bench/in_process.sh [google-benchmark flags, e.g. --benchmark_filter=fields]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build/bench/cpp
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="${CXX:-g++}" -DVARLO_BENCH=ON \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-Og -DNDEBUG" \
  -DVARLO_BENCH_HOT_FLAGS="-O1" >/dev/null
cmake --build "$build" --target derive_bench >/dev/null
exec "$build/bench/derive_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true "$@"
