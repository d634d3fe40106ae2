#!/usr/bin/env bash
# The two paths agree: the fixture crate tests/expand/parity is built by rustc through the
# proc-macro crate (which captures each core answer, VARLO_DERIVE_CAPTURE_DIR), and expanded by
# varlo-expand with the same build variables; both must give the same tokens, item by item.
#
#   bash tests/expand/rustc_parity.sh PATH/TO/varlo-expand
set -euo pipefail
expand=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
fixture=$here/parity
capture=$(mktemp -d)
trap 'rm -rf "$capture"' EXIT

touch "$fixture/src/main.rs"  # the derives must run again
VARLO_DERIVE_CAPTURE_DIR=$capture CARGO_TARGET_DIR=$root/target \
  cargo build --offline -q --manifest-path "$fixture/Cargo.toml"

# What cargo sets for the fixture, from its Cargo.toml.
env_args=(--env CARGO_PKG_NAME=varlo-parity --env CARGO_PKG_VERSION=2.5.0
          --env "CARGO_PKG_AUTHORS=Ann <ann@example.com>:Bob"
          --env 'CARGO_PKG_DESCRIPTION=Checks that "varlo-expand" matches rustc')

status=0
# In source order, one derive at a time.
for answer in ValueEnum-Level Args-Shared Subcommand-Command Parser-Cli; do
  derive=${answer%%-*}
  item=${answer#*-}
  if [ ! -f "$capture/$answer.bin" ]; then
    echo "rustc_parity: the proc-macro crate captured no answer for $answer" >&2
    status=1
    continue
  fi
  want=$("$expand" --decode "$capture/$answer.bin")
  got=$("$expand" --derive "$derive" "${env_args[@]}" "$fixture/src/main.rs" | "$expand" --tokens /dev/stdin)
  if [ "$want" != "$got" ]; then
    echo "rustc_parity: $derive on $item differs between rustc and varlo-expand:" >&2
    diff <(tr ' ' '\n' <<<"$want") <(tr ' ' '\n' <<<"$got") >&2 || true
    status=1
  fi
done
[ $status -eq 0 ] && echo "rustc_parity: rustc and varlo-expand agree on 4 derives"
exit $status
