#!/usr/bin/env bash
# Builds Keldo and starts it on the user's own workspace, never inside the
# build tree, so a clean rebuild cannot delete a genealogy.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/scripts/deps.sh"
cmake -S "$root" -B "$root/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$root/build/release" --target Keldo Convert
export KELDO_HOME="${KELDO_HOME:-${XDG_DATA_HOME:-$HOME/.local/share}/keldo}"
exec "$root/build/release/program/Keldo" "$@"
