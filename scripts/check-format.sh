#!/usr/bin/env bash
# Fails when a C++ file that git tracks differs from what clang-format makes of it (.clang-format
# at the top of the repository). `scripts/check-format.sh --fix` formats them in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."
if [ "${1:-}" = --fix ]; then
    git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format -i
elif ! git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror; then
    echo "check-format: files above are not formatted; scripts/check-format.sh --fix formats them" >&2
    exit 1
fi
