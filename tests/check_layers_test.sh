#!/usr/bin/env bash
# The layer check itself: a copy of src/ passes as it is, and each wrong include planted in a
# fresh copy fails the check with the file and the line of that include named. A right include
# planted the same way (a layer including one below it) still passes.
#
#   tests/check_layers_test.sh CHECK_SCRIPT SRC_DIR
set -euo pipefail
check="$1"
src="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    rm -rf "$work/src"
    cp -r "$src" "$work/src"
}

# Appends LINE to FILE (relative to src/) and returns the line's number.
plant() {
    local file="$1" line="$2"
    printf '%s\n' "$line" >>"$work/src/$file"
    wc -l <"$work/src/$file" | tr -d ' '
}

fresh_copy
if ! "$check" "$work/src" >"$work/out" 2>&1; then
    echo "FAIL: the untouched sources do not pass:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
fi

# name | file | planted line | whether the check must refuse it
cases=(
    'rules reaches the shell|rules/tracking.h|#include "shell/main_class.h"|refuse'
    'levels reach the view|levels/level_def.h|#include "art/library.h"|refuse'
    'platform reaches the levels|platform/log.h|#include "levels/level_def.h"|refuse'
    'view reaches the console|battlefield/episode.h|#include "console/console.h"|refuse'
    'shell reaches the automated player|shell/game.h|#include "bot/bot.h"|refuse'
    'console reaches the painters|console/console.h|#include "paint/painter.h"|refuse'
    'painters reach the front end|paint/painter.h|#include "desktop/desktop.h"|refuse'
    'a folder of no layer|bot/bot.h|#include "gadgets/gadget.h"|refuse'
    'SDL in the rules|rules/settings.cpp|#include <SDL.h>|refuse'
    'cairo in the view|art/library.cpp|#include <cairo.h>|refuse'
    'an indented include|shell/game.h|  #  include "console/json.h"|refuse'
    'the view reaches the rules|battlefield/episode.h|#include "rules/upgrade_tables.h"|accept'
    'one view folder reaches another|art/library.h|#include "abilities/interf.h"|accept'
    'the front end reaches the console|desktop/desktop.h|#include "console/console.h"|accept'
    'cairo in the painters|paint/painter.h|#include <cairo.h>|accept'
)
for row in "${cases[@]}"; do
    IFS='|' read -r name file line verdict <<<"$row"
    fresh_copy
    number="$(plant "$file" "$line")"
    if "$check" "$work/src" >"$work/out" 2>&1; then
        if [ "$verdict" = refuse ]; then
            echo "FAIL: $name: the check let src/$file:$number through" >&2
            failures=$((failures + 1))
        fi
    elif [ "$verdict" = accept ]; then
        echo "FAIL: $name: the check refused a right include:" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    elif ! grep -q "^src/$file:$number: " "$work/out"; then
        echo "FAIL: $name: the check failed without naming src/$file:$number:" >&2
        cat "$work/out" >&2
        failures=$((failures + 1))
    fi
done

# A new folder of src/ must be given its layer before it counts.
fresh_copy
mkdir "$work/src/gadgets"
printf '#pragma once\n' >"$work/src/gadgets/gadget.h"
if "$check" "$work/src" >"$work/out" 2>&1 || ! grep -q 'src/gadgets belongs to no layer' "$work/out"; then
    echo "FAIL: a folder of no layer passed or went unnamed:" >&2
    cat "$work/out" >&2
    failures=$((failures + 1))
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures case(s) of the layer check failed" >&2
    exit 1
fi
echo "the layer check refuses every wrong include and names it"
