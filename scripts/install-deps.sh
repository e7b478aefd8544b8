#!/bin/sh
# Installs the Debian packages Marnu needs to build, run and test, only those that are missing.
set -e

packages="cmake ninja-build g++ pkg-config qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite
qt6-webengine-dev libgl-dev libbenchmark-dev libsqlite3-dev fonts-liberation2 poppler-utils
clang libclang-rt-14-dev qt6-l10n-tools qt6-tools-dev qt6-translations-l10n libcups2-dev
python3 libqpdf-dev qpdf"

missing=""
for p in $packages; do
    # A removed package whose configuration files remain is still known to dpkg -s.
    if ! dpkg -s "$p" 2>/dev/null | grep -q '^Status: install ok installed'; then
        missing="$missing $p"
    fi
done
[ -z "$missing" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    run=""
elif command -v sudo >/dev/null 2>&1; then
    run="sudo"
else
    echo "Missing packages:$missing (run as root or install sudo)" >&2
    exit 1
fi

echo "Installing:$missing"
$run apt-get update -q
# Through env: sudo drops the caller's environment.
$run env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $missing
