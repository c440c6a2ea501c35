#!/usr/bin/env bash
# Builds everything twice, optimised and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test of both builds; before
# that, checks that every source is formatted, and beside the builds runs
# clang-tidy over every source.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/check-format.sh"
jobs=$(nproc)
cd "$root"

cmake --preset release >/dev/null
tidy_log="$root/build/clang-tidy.log"
# A process group of its own, so that a failed build ends the whole run.
setsid -w bash "$root/scripts/clang-tidy.sh" "$root/build/release" >"$tidy_log" 2>&1 &
tidy=$!
trap 'kill -- -"$tidy" 2>/dev/null || true' EXIT

cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

if ! wait "$tidy"; then
    cat "$tidy_log"
    echo "clang-tidy found the problems above" >&2
    exit 1
fi
