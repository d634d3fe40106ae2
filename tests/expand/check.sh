#!/usr/bin/env bash
# Golden expansion check: expands CASE.rs with varlo-expand under a fixed build environment and
# compares the output token by token with CASE.expanded (both in canonical form).
# With VARLO_BLESS=1 the expected file is rewritten instead.
set -euo pipefail
expand=$1
case_file=$2
expected=${case_file%.rs}.expanded
env_args=(--env CARGO_PKG_NAME=my-tool --env CARGO_PKG_VERSION=1.2.3
          --env "CARGO_PKG_AUTHORS=Ann <ann@example.com>:Bob"
          --env "CARGO_PKG_DESCRIPTION=A tool that does things")

actual=$(mktemp)
trap 'rm -f "$actual" "$actual.want" "$actual.got"' EXIT
status=0
"$expand" "${env_args[@]}" "$case_file" >"$actual" || status=$?
if [ "$status" -gt 1 ]; then
  echo "varlo-expand failed with status $status" >&2
  exit 1
fi
if [ "${VARLO_BLESS:-}" = 1 ]; then
  "$expand" --format "${env_args[@]}" "$case_file" >"$expected" || true
  exit 0
fi
# One token per line makes the diff readable; both sides are split the same way.
"$expand" --tokens "$expected" | tr ' ' '\n' >"$actual.want"
"$expand" --tokens "$actual" | tr ' ' '\n' >"$actual.got"
diff -u "$actual.want" "$actual.got"
