#!/usr/bin/env bash
# Installs the Debian packages Kelvorn needs to build, test and run, skipping those already present.
# Uses sudo when not run as root. Only Debian packages are ever fetched.
set -euo pipefail

packages=(g++ cmake pkg-config make libsdl2-dev libsdl2-mixer-dev libcairo2-dev libfontconfig-dev
          libsqlite3-dev fonts-dejavu-core fonts-league-spartan libinih-dev libgtest-dev
          libgmock-dev libbenchmark-dev clang-tidy)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing Debian packages: ${missing[*]}" >&2
if [ "$(id -u)" -eq 0 ]; then
    run=()
elif command -v sudo >/dev/null 2>&1; then
    run=(sudo)
else
    echo "Need root or sudo to install: ${missing[*]}" >&2
    exit 1
fi
export DEBIAN_FRONTEND=noninteractive
if ! "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"; then
    "${run[@]}" apt-get update
    "${run[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi
