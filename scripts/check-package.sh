#!/usr/bin/env bash
# Checks the installation and the Debian package made from a built tree (default build/ci):
# the menu entry and the metainfo validate; an install into a temporary DESTDIR holds every file
# and its game, run from there, shows its version and writes a screenshot without a window; the
# .deb is built, its contents and control fields are as Debian wants them, and lintian finds no
# error and no warning that docs/packaging.md does not list. Takes a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
app=org.kelvorn.Kelvorn
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
    echo "check-package: $*" >&2
    exit 1
}

version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")"
[ -n "$version" ] || fail "no project version in $build/CMakeCache.txt"

echo "== package: the menu entry and the metainfo validate" >&2
desktop-file-validate "$build/share/applications/$app.desktop"
appstreamcli validate --no-net --strict "$build/share/metainfo/$app.metainfo.xml"
grep -q "<release version=\"$version\"" "$build/share/metainfo/$app.metainfo.xml" ||
    fail "the metainfo's newest release is not $version"

echo "== package: an install into a temporary DESTDIR" >&2
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
usr="$work/root/usr"
files=(bin/kelvorn "share/applications/$app.desktop" "share/metainfo/$app.metainfo.xml"
       share/man/man6/kelvorn.6 share/doc/kelvorn/README.md share/doc/kelvorn/CHANGELOG.md
       share/doc/kelvorn/LICENSE "share/icons/hicolor/scalable/apps/$app.svg")
for size in 16 32 48 64 128 256 512; do
    files+=("share/icons/hicolor/${size}x${size}/apps/$app.png")
done
for f in "${files[@]}"; do
    [ -f "$usr/$f" ] || fail "the install has no $f"
done
for size in 16 512; do
    file "$usr/share/icons/hicolor/${size}x${size}/apps/$app.png" |
        grep "PNG image data, $size x $size" >/dev/null || fail "the $size px icon is not that size"
done
grep -q "^\.TH KELVORN 6 .*Kelvorn $version" "$usr/share/man/man6/kelvorn.6" ||
    fail "the manual page does not show version $version"
# Run away from the trees, in a home of its own: the game needs nothing from the build.
mkdir -p "$work/home"
(
    cd "$work"
    export HOME="$work/home"
    unset XDG_DATA_HOME
    for flag in --version -v; do
        [ "$("$usr/bin/kelvorn" "$flag")" = "kelvorn $version" ] ||
            fail "kelvorn $flag does not print 'kelvorn $version'"
    done
    "$usr/bin/kelvorn" --screenshot "$work/shot.png" --level 0 --frames 30 \
        --save-dir "$work/save" 2>/dev/null
)
file "$work/shot.png" | grep "PNG image data, 800 x 600" >/dev/null ||
    fail "the installed game wrote no 800 x 600 screenshot"

echo "== package: the Debian package" >&2
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/pkg" >/dev/null
deb="$work/pkg/kelvorn_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "cpack made no $(basename "$deb")"
dpkg-deb -c "$deb" >"$work/contents"
for f in usr/games/kelvorn usr/share/doc/kelvorn/copyright usr/share/doc/kelvorn/changelog.gz \
         usr/share/man/man6/kelvorn.6.gz "usr/share/applications/$app.desktop" \
         "usr/share/metainfo/$app.metainfo.xml" "usr/share/icons/hicolor/scalable/apps/$app.svg"; do
    grep -q " \./$f$" "$work/contents" || fail "the package has no $f"
done
if grep -q -e ' \./usr/bin/' -e ' \./usr/local/' "$work/contents"; then
    fail "the package puts files in usr/bin or usr/local"
fi
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = kelvorn ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = games ] || fail "Section is '$(field Section)'"
for dep in fonts-dejavu-core libsdl2-2.0-0 libsdl2-mixer-2.0-0 libcairo2 libsqlite3-0 libc6; do
    field Depends | grep "\b$dep\b" >/dev/null || fail "Depends lacks $dep: $(field Depends)"
done
[ -n "$(field Description)" ] || fail "the package has no description"
dpkg-deb -x "$deb" "$work/deb"
# (grep reads everything here: with -q it would stop early, and pipefail would count the cut pipe.)
if strings "$work/deb/usr/games/kelvorn" | grep -F "$PWD" >/dev/null; then
    fail "the packaged game names a path of the source tree"
fi
[ "$("$work/deb/usr/games/kelvorn" --version)" = "kelvorn $version" ] ||
    fail "the packaged game does not print its version"

echo "== package: lintian" >&2
lintian --fail-on error --tag-display-limit 0 "$deb" 2>/dev/null | tee "$work/lintian" >&2 ||
    fail "lintian found errors"
while read -r level _ tag _; do
    [ "$level" = "W:" ] || continue
    grep -q "\`$tag\`" docs/packaging.md || fail "lintian warns $tag: fix it or list it in docs/packaging.md"
done <"$work/lintian"
echo "== package: $(basename "$deb") is fine" >&2
