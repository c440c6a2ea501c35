#!/usr/bin/env bash
# Builds the tree-file fuzzers with clang and runs each over a scratch copy
# of its committed seed corpus.  Anything found lands in
# build/fuzz/artifacts/<target>/; copy it into fuzz/corpus/<target>/ and a
# test fixture once it is mended.
#
#   RUNS=1000000      inputs per target (-runs)
#   MAX_TIME=900      seconds per target at most (-max_total_time)
#   TARGETS="tre idt csv clipboard era syscfg date gedcom"
#   FUZZ_FLAGS=""     further libFuzzer flags, e.g. "-max_len=16384 -jobs=4"
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build/fuzz"
runs=${RUNS:-1000000}
max_time=${MAX_TIME:-900}
targets=${TARGETS:-"tre idt csv clipboard era syscfg date gedcom"}

CC=clang-14 CXX=clang++-14 cmake -S "$root" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELDO_FUZZ=ON -DKELDO_SANITIZE=ON \
    -DKELDO_BENCHMARKS=OFF >/dev/null
cmake --build "$build" --target $(printf 'fuzz_%s ' $targets)

status=0
for target in $targets; do
    work="$build/corpus/$target"
    artifacts="$build/artifacts/$target"
    mkdir -p "$work" "$artifacts"
    echo "== fuzz_$target: up to $runs runs or $max_time s"
    # shellcheck disable=SC2086 # FUZZ_FLAGS is a list of flags
    if ! ASAN_OPTIONS=detect_leaks=1 "$build/fuzz/fuzz_$target" \
        -runs="$runs" -max_total_time="$max_time" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" ${FUZZ_FLAGS:-} \
        "$work" "$root/fuzz/corpus/$target"; then
        echo "!! fuzz_$target found something: see $artifacts" >&2
        status=1
    fi
done
exit $status
