#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what clang-format
# makes of it with the root .clang-format; names each such file.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
format=$(command -v clang-format-14 || command -v clang-format)
cd "$root"
mapfile -t sources < <(find bench common convert fuzz genealogy tests tools \
    -name '*.cpp' -o -name '*.h' | sort)
"$format" --dry-run --Werror "${sources[@]}"
