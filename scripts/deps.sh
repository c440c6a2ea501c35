#!/usr/bin/env bash
# Installs the Debian packages the build, the programs and the tests need,
# only when one of them is missing, so a second run changes nothing.  The
# list holds what a minimal Debian 12 (debootstrap's minbase) lacks; `file`
# is what CPack's Debian generator reads the programs with.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev libgl-dev libsqlcipher-dev sqlcipher libopencc-dev libxlsxwriter-dev zlib1g-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    clang-14 libclang-rt-14-dev clang-format-14
    clang-tidy-14
    fonts-wqy-microhei qt6-translations-l10n fonts-noto-cjk poppler-utils
    xvfb xauth libxcb1-dev
    desktop-file-utils appstream librsvg2-bin shared-mime-info file
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q '^install ok installed$' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "deps.sh: missing Debian packages and no sudo to install them; as root run: apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get -o DPkg::Lock::Timeout=600 update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y \
    --no-install-recommends "${missing[@]}"
