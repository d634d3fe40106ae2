#!/usr/bin/env bash
# Runs every test: the C++ core under g++ and clang (unit and golden-expansion tests), the
# C++ tests again under ASan+UBSan, and the cargo workspace (runtime tests, doc tests, e2e tests
# through rustc, compile-fail ui tests), clippy, and the documentation build.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=${JOBS:-$(nproc)}

build() {  # build DIR CXX [cmake args...]
  local dir=$1 cxx=$2
  shift 2
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER="$cxx" "$@" >/dev/null
  cmake --build "$dir" -j "$jobs"
  ctest --test-dir "$dir" -j "$jobs" --output-on-failure
}

build build/gcc g++
build build/clang clang++
build build/asan clang++ -DVARLO_SANITIZE=ON

cargo test --offline --workspace -q

# The documentation (with the derive reference the compile errors link to) builds without a
# warning: no broken link, no stray HTML in a doc comment, no undocumented public item.
RUSTDOCFLAGS="-D warnings" cargo doc --offline --no-deps --workspace -q

# The workspace, the generated code in the e2e crates and the examples stay clippy-clean.
if cargo clippy --version >/dev/null 2>&1; then
  cargo clippy --offline --workspace --all-targets -q -- -D warnings
fi

# varlo-expand and the proc-macro crate give rustc the same tokens.
bash tests/expand/rustc_parity.sh build/gcc/varlo-expand

# Fuzz smoke: each libFuzzer target for ~10 s from its seed corpus (about a minute). The script
# skips itself when clang's libFuzzer runtime is not installed.
fuzz/smoke.sh build/fuzz-smoke
