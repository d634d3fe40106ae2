#!/usr/bin/env bash
# Builds the libFuzzer targets and runs each briefly from its checked-in seed corpus: a smoke
# test for CI, about a minute in all. Exits 0 without running anything when clang's libFuzzer
# runtime is missing; fails on the first crash, leak, timeout or property violation, leaving
# the reproducer in the work directory it names.
#
#   fuzz/smoke.sh [BUILD_DIR]     (default build/fuzz-smoke; SMOKE_SECONDS=10 per target)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/fuzz-smoke}
seconds=${SMOKE_SECONDS:-10}
jobs=${JOBS:-$(nproc)}
cxx=${FUZZ_CXX:-clang++}

probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
  >"$probe/probe.cpp"
if ! "$cxx" -fsanitize=fuzzer,address,undefined "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
  echo "fuzz smoke: skipped ($cxx has no libFuzzer runtime)"
  exit 0
fi

cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER="$cxx" \
  -DVARLO_FUZZ=ON >/dev/null
targets=(fuzz_lexer fuzz_parser fuzz_wire fuzz_derive fuzz_derive_structured)
cmake --build "$build" -j "$jobs" --target "${targets[@]}"

work="$build/smoke"
rm -rf "$work"
for target in "${targets[@]}"; do
  dir="$work/$target"
  mkdir -p "$dir/corpus"
  # New inputs go to the scratch corpus (the first directory); the seeds stay untouched.
  if ! "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -max_len=8192 -print_final_stats=1 -artifact_prefix="$dir/" \
      "$dir/corpus" "fuzz/corpus/$target" >"$dir/log" 2>&1; then
    tail -n 40 "$dir/log"
    echo "fuzz smoke: $target failed; reproducer and log in $dir"
    exit 1
  fi
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log")
  echo "fuzz smoke: $target ok, ${runs:-?} executions in ${seconds}s"
done
