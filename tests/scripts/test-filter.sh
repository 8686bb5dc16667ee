#!/usr/bin/env bash
# ./test with a ctest filter: one that matches a test passes, one that matches nothing fails
# its stage and the run. Runs a copy of ./test whose build/ is this build folder, without set-up.
#   test-filter.sh SOURCE_DIR BUILD_DIR
set -uo pipefail
source_dir="$1" build_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp "$source_dir/test" "$work/test"
ln -s "$build_dir" "$work/build"

check() {  # description, expected exit (0 or 1), pattern the output must hold, ctest filter
    local output status
    output="$("$work/test" --quick --no-setup -R "$4" 2>&1)"
    status=$?
    if [[ ( $2 -eq 0 && $status -ne 0 ) || ( $2 -ne 0 && $status -eq 0 ) ]] || ! grep -q -- "$3" <<<"$output"; then
        echo "FAIL: $1 (exit $status, expected output holding '$3'):"
        echo "$output"
        exit 1
    fi
    echo "ok: $1"
}
check "a filter matching one test passes" 0 "all stages passed" '^OptionsTest\.UsageNamesEveryFlag$'
check "a filter matching nothing fails the stage" 1 "FAILED .* tests, Release build" '^NoSuchTestAnywhere$'
