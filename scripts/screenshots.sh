#!/usr/bin/env bash
# Builds Keldo and Convert, opens the example genealogy of examples/lin-clan
# in Keldo on a virtual X display, and writes pictures of both windows to
# docs/screenshots/keldo.png and docs/screenshots/convert.png, and the first
# page of its two books to book-chart.png and book-record.png, the title
# page to book-title.png, the record's
# index of names to book-index.png, and the first sheet of the vertical
# record to book-vertical-record.png.
#
# KELDO_BUILD_DIR names another build folder (default build/release).  The
# workspace, the settings and the lock file live in a temporary folder, so
# neither the user's genealogies nor a running Keldo are touched.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${KELDO_BUILD_DIR:-$root/build/release}
program=$build/program
shots=$root/docs/screenshots
example=$root/examples/lin-clan
name=林氏

bash "$root/scripts/deps.sh"
# A folder configured already keeps its own build type.
[ -f "$build/CMakeCache.txt" ] ||
    cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target Keldo Convert keldo-workspace keldo-screenshot keldo-book

tmp=$(mktemp -d)
running=""
xvfb=""
stop() { # the process given, or nothing when it has ended already
    [ -n "$1" ] || return 0
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}
cleanup() {
    stop "$running"
    stop "$xvfb"
    rm -rf "$tmp"
}
trap cleanup EXIT

# The workspace: the tree is kept as UTF-8 for review and read by the
# program in the code page.
iconv -f UTF-8 -t GB18030 -o "$tmp/$name.idt" "$example/tree.idt"
"$program/keldo-workspace" add "$tmp/home" "$name" "$tmp/$name.idt" "$example/details.tsv"

# The display: Xvfb picks a free number and writes it once it accepts
# clients, which must show the cookie.
: >"$tmp/xauthority"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
xauth -q -f "$tmp/xauthority" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -auth "$tmp/xauthority" \
    3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$tmp/display" ] && break
    kill -0 "$xvfb" 2>/dev/null || { cat "$tmp/xvfb.log" >&2; exit 1; }
    sleep 0.1
done
[ -s "$tmp/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
display=:$(tr -d '\n' <"$tmp/display")
xauth -q -f "$tmp/xauthority" add "$display" . "$cookie"

mkdir -m 700 "$tmp/runtime"
mkdir -p "$shots"
export DISPLAY=$display XAUTHORITY=$tmp/xauthority KELDO_HOME=$tmp/home \
    XDG_CONFIG_HOME=$tmp/config XDG_RUNTIME_DIR=$tmp/runtime LC_ALL=C.UTF-8

"$program/Keldo" &
running=$!
# The frame starts with the focus in the tree: its first node becomes
# current, every branch below it opens, then the clan's founder is
# selected and his details show.
"$program/keldo-screenshot" --pid "$running" --window-title "$name" \
    --keys "Down KP_Multiply Down Up" "$shots/keldo.png"
stop "$running"
running=""

"$program/Convert/Convert" &
running=$!
# Back from the dynasty box to the AD year, 1883 and Enter; on to the
# date field, 1765-04-24 and Enter; then forward to the dynasty box again,
# which fills the era list, and down to 光绪.
"$program/keldo-screenshot" --pid "$running" --window-title Tellyr \
    --keys "ISO_Left_Tab ISO_Left_Tab ISO_Left_Tab ISO_Left_Tab ISO_Left_Tab ISO_Left_Tab
            ISO_Left_Tab 1 8 8 3 Return Tab Tab Tab Tab 1 7 6 5 minus 0 4 minus 2 4 Return
            Tab Tab Tab Up Down Tab Page_Down Page_Down Up" "$shots/convert.png"
stop "$running"
running=""

# The books: the title page, and each book's first page of persons after
# its front matter, at 60 dots an inch.
first_page() { # PDF TEXT: the first page whose text holds TEXT
    local page=1
    until pdftotext -f "$page" -l "$page" "$1" - | tr -d '[:space:]' | grep -q "$2"; do
        page=$((page + 1))
        [ "$page" -le 10 ] || { echo "$1 has no $2" >&2; exit 1; }
    done
    echo "$page"
}
for form in chart record; do
    "$program/keldo-book" "$tmp/home" "$name" "$tmp/$form.pdf" --form "$form"
done
pdftoppm -png -r 60 -f 1 -l 1 -singlefile "$tmp/record.pdf" "$shots/book-title"
page=$(first_page "$tmp/chart.pdf" 第一图)
pdftoppm -png -r 60 -f "$page" -l "$page" -singlefile "$tmp/chart.pdf" "$shots/book-chart"
page=$(first_page "$tmp/record.pdf" 第一世)
pdftoppm -png -r 60 -f "$page" -l "$page" -singlefile "$tmp/record.pdf" "$shots/book-record"
# The 人名索引, the record's last page.
last=$(pdfinfo "$tmp/record.pdf" | sed -n 's/^Pages: *//p')
pdftoppm -png -r 60 -f "$last" -l "$last" -singlefile "$tmp/record.pdf" "$shots/book-index"

# The vertical record's first sheet of columns, after the front matter.
"$program/keldo-book" "$tmp/home" "$name" "$tmp/vertical.pdf" --form record --vertical
# Its columns come out a character a line.
sheet=1
until pdftotext -f "$sheet" -l "$sheet" -raw "$tmp/vertical.pdf" - | tr -d '[:space:]' |
    grep -q 第一世; do
    sheet=$((sheet + 1))
    [ "$sheet" -le 10 ] || { echo "the vertical record has no 第一世" >&2; exit 1; }
done
pdftoppm -png -r 72 -f "$sheet" -l "$sheet" -singlefile "$tmp/vertical.pdf" \
    "$shots/book-vertical-record"
