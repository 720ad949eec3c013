#!/usr/bin/env bash
# Runs clang-tidy (.clang-tidy at the top of the repository: bug-prone patterns and the naming)
# over the rules layer, src/rules, its headers included, and fails on any finding. It reads the
# compile commands of a configured build (default build/ci: run `cmake --preset ci` first).
#
#   scripts/check-tidy.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
if [ ! -f "$build/compile_commands.json" ]; then
    echo "check-tidy: no $build/compile_commands.json; configure first (cmake --preset ci)" >&2
    exit 2
fi
tidy="$(command -v clang-tidy-14 || command -v clang-tidy || true)"
if [ -z "$tidy" ]; then
    echo "check-tidy: clang-tidy is not installed (scripts/deps.sh installs it)" >&2
    exit 2
fi
mapfile -t files < <(git ls-files 'src/rules/*.cpp' 'src/rules/*.h')
if [ ${#files[@]} -eq 0 ]; then
    echo "check-tidy: no files in src/rules" >&2
    exit 2
fi
# One file per run, several runs at a time; a header is checked with the flags of its layer.
if ! printf '%s\0' "${files[@]}" |
        xargs -0 -n 1 -P "$(nproc)" "$tidy" -p "$build" --quiet \
            2> >(grep -v 'warnings\? generated\.$' >&2); then
    echo "check-tidy: the findings above fail the rules layer (.clang-tidy)" >&2
    exit 1
fi
echo "check-tidy: ${#files[@]} files of src/rules are clean" >&2
