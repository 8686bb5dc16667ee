#!/usr/bin/env bash
# ./play --help answers at once, without set-up or a build, and shows the binary's own flag text.
#   play-help.sh SOURCE_DIR BINARY
set -uo pipefail
source_dir="$1" binary="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

for flag in --help -h; do
    # ./play sends set-up and build lines to stderr, so an empty stderr means none ran.
    "$source_dir/play" $flag >"$work/out" 2>"$work/err"
    status=$?
    [[ $status -eq 0 ]] || { echo "FAIL: ./play $flag exited $status"; cat "$work/err"; exit 1; }
    [[ ! -s "$work/err" ]] || { echo "FAIL: ./play $flag wrote to stderr (did it set up?):"; cat "$work/err"; exit 1; }
    "$binary" --help >"$work/binary"
    # The binary's text, whole, from its first line on.
    sed -n '/^Usage: ball-isle/,$p' "$work/out" >"$work/shown"
    diff -u "$work/binary" "$work/shown" || { echo "FAIL: ./play $flag differs from ball-isle --help"; exit 1; }
    echo "ok: ./play $flag"
done
