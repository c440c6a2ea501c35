#!/usr/bin/env bash
# Builds everything twice, optimised and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test of both builds; before
# that, checks that every source is formatted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/check-format.sh"
jobs=$(nproc)
cd "$root"

cmake --preset release >/dev/null
cmake --build --preset release -j "$jobs"
ctest --preset release -j "$jobs"

cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"
