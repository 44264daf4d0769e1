#!/usr/bin/env bash
# The install tree and the Debian package: what a DESTDIR install holds, and a .deb whose
# dependencies are the runtime packages and whose programs run once unpacked.
# Usage: package_test.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
has() { [ -e "$1" ] || fail "missing $1"; }

DESTDIR="$work/dest" cmake --install "$build" --prefix /usr >/dev/null
root="$work/dest/usr"
has "$root/bin/quotara"
has "$root/bin/quotara-cli"
entry="$root/share/applications/org.example.quotara.desktop"
metainfo="$root/share/metainfo/org.example.quotara.metainfo.xml"
has "$entry"
has "$metainfo"
has "$root/share/icons/hicolor/scalable/apps/quotara.svg"
# The entry validates without a single hint (one main category).
hints=$(desktop-file-validate "$entry" 2>&1) || fail "the desktop entry does not validate: $hints"
[ -z "$hints" ] || fail "desktop-file-validate: $hints"
grep -qx 'Categories=Science;Math;' "$entry" || fail "desktop entry categories"
grep -qx 'Icon=quotara' "$entry" || fail "desktop entry icon"
for size in 32 48 64 128 256; do
    icon="$root/share/icons/hicolor/${size}x${size}/apps/quotara.png"
    has "$icon"
    file "$icon" | grep -q "$size x $size" || fail "icon size $size"
done
# Software centres read the metadata; it must validate offline and name this version.
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.txt" 2>&1 ||
    fail "appstreamcli: $(cat "$work/appstream.txt")"
grep -q "<release version=\"$version\"" "$metainfo" || fail "metainfo release version"
grep -qx 'License: GPL-3.0-or-later' "$root/share/doc/quotara/copyright" || fail "licence in copyright"
echo "ok: install tree"

(cd "$work" && cpack --config "$build/CPackConfig.cmake" -B "$work/deb" >/dev/null)
deb=$(ls "$work"/deb/*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
for package in libqt6widgets6 libqt6gui6 libqt6core6 libqt6svg6 fonts-liberation fontconfig; do
    grep -q "$package" <<<"$depends" || fail "the package does not depend on $package: $depends"
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "package version"
dpkg-deb -x "$deb" "$work/unpacked"
[ "$("$work/unpacked/usr/bin/quotara" --version)" = "quotara $version" ] || fail "quotara --version"
[ "$("$work/unpacked/usr/bin/quotara-cli" --version)" = "quotara-cli $version" ] ||
    fail "quotara-cli --version"
QT_QPA_PLATFORM=offscreen "$work/unpacked/usr/bin/quotara-cli" render density 10 10 1.5 \
    -o "$work/density.png" 2>/dev/null
file "$work/density.png" | grep -q '425 x 289' || fail "the packaged quotara-cli did not render"
echo "ok: Debian package ($depends)"
echo "2 passed, 0 failed"
