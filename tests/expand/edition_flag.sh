#!/usr/bin/env bash
# varlo-expand --edition: a file of an older edition that the default (2021) refuses is read by
# the rules of the edition it names, in every mode; a bad edition is a usage error.
#
#   bash tests/expand/edition_flag.sh PATH/TO/varlo-expand
set -euo pipefail
expand=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
status=0
fail() { echo "edition_flag: $*" >&2; status=1; }

# `#kind#value` is three tokens before 2021 (as in a `quote!` of a 2018 crate), and `async`
# names a field in 2015.
cat >"$dir/old.rs" <<'RS'
macro_rules! m { ($($t:tt)*) => {} }
m! { #kind#value }
#[derive(ValueEnum, Clone)]
enum Level { Low, High }
struct Old { async: u8 }
RS

run() {  # run EXPECTED_STATUS ARGS...: stdout and stderr in $dir/out, $dir/err
  local want=$1 got=0
  shift
  "$expand" "$@" >"$dir/out" 2>"$dir/err" || got=$?
  [ "$got" -eq "$want" ] || fail "varlo-expand $* exited $got, expected $want: $(cat "$dir/err")"
}

run 2 --tokens "$dir/old.rs"
grep -q 'prefix `kind` is unknown' "$dir/err" || fail "2021 did not refuse #kind#value"
run 0 --edition 2018 --tokens "$dir/old.rs"
grep -q '# kind # value' "$dir/out" || fail "--edition 2018 --tokens: $(cat "$dir/out")"
run 0 --edition=2015 --parse "$dir/old.rs"
grep -q '^ok Old$' "$dir/out" || fail "--edition 2015 --parse: $(cat "$dir/out")"
run 1 --edition 2018 --parse "$dir/old.rs"
grep -q 'found keyword `async`' "$dir/out" || fail "--edition 2018 --parse: $(cat "$dir/out")"
run 0 --edition 2018 --derive ValueEnum "$dir/old.rs"
grep -q 'ValueEnum for Level' "$dir/out" || fail "--edition 2018 expansion: $(cat "$dir/out")"

run 2 --edition 2019 --tokens "$dir/old.rs"
grep -q 'unknown edition `2019`' "$dir/err" || fail "bad edition: $(cat "$dir/err")"
run 2 --tokens "$dir/old.rs" --edition
run 0 --help
grep -q -- '--edition YEAR' "$dir/out" || fail "--help does not name --edition"

[ $status -eq 0 ] && echo "edition_flag: ok"
exit $status
