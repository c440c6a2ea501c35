#!/usr/bin/env bash
# Runs clang-tidy with the root .clang-tidy over every C++ source of the
# project that a configured build compiles (build/release unless a folder is
# given), one process a core; the configure is enough, as no source includes
# what moc makes.  Prints the findings of each source that has some and fails
# when there is one.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build/release}" && pwd)
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) || {
    echo "clang-tidy.sh: no clang-tidy; scripts/deps.sh installs clang-tidy-14" >&2
    exit 2
}
if [ ! -f "$build/compile_commands.json" ]; then
    echo "clang-tidy.sh: $build has no compile_commands.json; configure it first" >&2
    exit 2
fi
# Only the project's own headers: not Qt's, nor those a build generates.
headers="^$root/(bench|common|convert|fuzz|genealogy|packaging|tests|tools)/"
sed -n 's/^ *"file": "\(.*\)",\{0,1\}$/\1/p' "$build/compile_commands.json" |
    grep "^$root/" | grep -v "^$build/" | sort -u |
    xargs -d '\n' -n 1 -P "$(nproc)" sh -c \
        'out=$("$0" -p "$1" --quiet --header-filter="$2" "$3" 2>&1) || { printf "%s\n" "$out"; exit 1; }' \
        "$tidy" "$build" "$headers"
