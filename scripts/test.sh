#!/usr/bin/env bash
# Builds everything twice, optimised and with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs every test of both builds; before
# that, checks that every source is formatted.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
bash "$root/scripts/check-format.sh"
jobs=$(nproc)

cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELDO_WERROR=ON >/dev/null
cmake --build "$root/build/release" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$root/build/release" -j "$jobs" --output-on-failure

cmake -S "$root" -B "$root/build/sanitize" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DKELDO_SANITIZE=ON -DKELDO_BENCHMARKS=OFF -DKELDO_WERROR=ON >/dev/null
cmake --build "$root/build/sanitize" -j "$jobs"
QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 \
    LSAN_OPTIONS=suppressions="$root/scripts/lsan.supp" \
    ctest --test-dir "$root/build/sanitize" -j "$jobs" --output-on-failure
