#!/usr/bin/env bash
# Fails when a file of src/ includes a header of a layer above its own, or SDL or cairo outside
# the front end (docs/architecture.md). Every `#include "folder/..."` line is read; each wrong
# one is named as FILE:LINE with the two layers. A folder of src/ that belongs to no layer fails
# too, so that a new folder is given its place here before it is used.
#
#   scripts/check-layers.sh [SRC_DIR]    (default: the src/ beside this script)
set -euo pipefail
src="${1:-$(dirname "$0")/../src}"
if [ ! -d "$src" ]; then
    echo "check-layers: no source folder '$src'" >&2
    exit 2
fi
cd "$src"

# The layers from the bottom up; the folders of one layer may include each other.
layers="
platform:0
levels:1
rules:2
art:3 battlefield:3 abilities:3 widgets:3
shell:4
console:5
bot:6
paint:7
desktop:8
"
# Files directly in src/ (main.cpp) stand above every layer.
top=9
# The layers that may include SDL, cairo and fontconfig.
front_end="paint desktop"

status=0
for dir in */; do
    dir="${dir%/}"
    case " $(echo $layers) " in
        *" $dir:"*) ;;
        *) echo "check-layers: src/$dir belongs to no layer (give it one in scripts/check-layers.sh)" >&2
           status=1 ;;
    esac
done

find . -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z |
    xargs -0 awk -v layers="$layers" -v top="$top" -v front="$front_end" '
    BEGIN {
        n = split(layers, pairs, /[ \n]+/)
        for (i = 1; i <= n; i++) {
            if (pairs[i] == "") continue
            split(pairs[i], kv, ":")
            rank[kv[1]] = kv[2] + 0
        }
        m = split(front, f, " ")
        for (i = 1; i <= m; i++) frontEnd[f[i]] = 1
        bad = 0
    }
    FNR == 1 {
        path = FILENAME
        sub(/^\.\//, "", path)
        if (index(path, "/") == 0) { folder = ""; own = top }
        else { folder = substr(path, 1, index(path, "/") - 1); own = (folder in rank) ? rank[folder] : -1 }
    }
    /^[ \t]*#[ \t]*include[ \t]*"[A-Za-z0-9_]+\// {
        if (own < 0) next
        line = $0
        sub(/^[ \t]*#[ \t]*include[ \t]*"/, "", line)
        target = substr(line, 1, index(line, "/") - 1)
        if (!(target in rank)) {
            printf "src/%s:%d: includes \"%s/...\", a folder of no layer\n", path, FNR, target
            bad = 1
        } else if (rank[target] > own) {
            printf "src/%s:%d: the %s layer includes \"%s/...\" from a layer above it\n",
                   path, FNR, (folder == "" ? "top" : folder), target
            bad = 1
        }
        next
    }
    /^[ \t]*#[ \t]*include[ \t]*<(SDL|cairo|fontconfig)/ {
        if (own == top || (folder in frontEnd)) next
        printf "src/%s:%d: SDL, cairo and fontconfig belong to src/paint and src/desktop only\n",
               path, FNR
        bad = 1
    }
    END { exit bad }
    ' >&2 || status=1

if [ "$status" -ne 0 ]; then
    echo "check-layers: the layers are platform < levels < rules < view (art, battlefield," \
         "abilities, widgets) < shell < console < bot < paint < desktop; a layer includes only" \
         "itself and the layers below it (docs/architecture.md)" >&2
fi
exit "$status"
