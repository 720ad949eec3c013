#!/usr/bin/env bash
# Installs what is missing, checks the formatting of the C++ files and the includes of the
# layers, builds with warnings as errors and runs the whole test suite twice: once as built for
# players (ci preset), after clang-tidy has checked the rules layer and followed by the checks of
# the installation and the Debian package, and once under the address and undefined-behaviour
# sanitizers (asan preset); then, where clang++ is installed, a bounded run of each fuzz target
# (fuzz preset).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
jobs="$(nproc)"

echo "== format" >&2
scripts/check-format.sh

echo "== layers" >&2
scripts/check-layers.sh

for preset in ci asan; do
    echo "== $preset: build and test" >&2
    cmake --preset "$preset" >/dev/null
    if [ "$preset" = ci ]; then
        echo "== tidy: the rules layer" >&2
        scripts/check-tidy.sh build/ci
    fi
    cmake --build --preset "$preset" -j "$jobs"
    ctest --preset "$preset" -j "$jobs"
    if [ "$preset" = ci ]; then
        scripts/check-package.sh build/ci
    fi
done

if command -v clang++ >/dev/null 2>&1; then
    echo "== fuzz: build and a bounded run of each target" >&2
    cmake --preset fuzz >/dev/null
    cmake --build --preset fuzz -j "$jobs"
    ctest --preset fuzz -j "$jobs"
else
    echo "== fuzz: skipped (no clang++; libFuzzer needs it)" >&2
fi
