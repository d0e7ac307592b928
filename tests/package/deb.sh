#!/usr/bin/env bash
# Makes the Debian package from the build tree with CPack, as the README says,
# and checks what it holds and declares: the stripped program, the desktop
# file and metainfo named after the desktop id, the icons in every size, both
# manual pages, and dependencies on the Qt 6 libraries.
#
# Usage: deb.sh BUILD_DIR DESKTOP_ID VERSION
set -uo pipefail
BUILD=$1 ID=$2 VERSION=$3
WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-deb.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
fail() {
    echo "deb: FAIL: $*" >&2
    exit 1
}
for tool in cpack dpkg-deb dpkg-shlibdeps file readelf; do
    command -v "$tool" >/dev/null || fail "$tool is missing (./test installs it)"
done

cpack --config "$BUILD/CPackConfig.cmake" -B "$WORK" >"$WORK/cpack.log" 2>&1 || {
    cat "$WORK/cpack.log" >&2
    fail "cpack did not make the package"
}
arch=$(dpkg --print-architecture)
deb="$WORK/zomeruka_${VERSION}_${arch}.deb"
[ -f "$deb" ] || fail "no $(basename "$deb") in $(ls "$WORK")"
echo "deb: made $(basename "$deb"), $(stat -c %s "$deb") bytes"

# Metadata.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = zomeruka ] || fail "package name '$(field Package)'"
[ "$(field Version)" = "$VERSION" ] || fail "version '$(field Version)', not $VERSION"
[ "$(field Architecture)" = "$arch" ] || fail "architecture '$(field Architecture)'"
[ -n "$(field Maintainer)" ] || fail "no maintainer"
[ -n "$(field Section)" ] || fail "no section"
[ -n "$(field Description)" ] || fail "no description"
depends=$(field Depends)
for library in libqt6core6 libqt6gui6 libqt6widgets6 libstdc++6 libc6; do
    [[ ", $depends," == *", $library ("* ]] ||
        fail "no versioned dependency on $library, as dpkg-shlibdeps gives it: '$depends'"
done
# The package needs no maintainer scripts: desktop, icon and manual page
# caches are refreshed by the triggers of the packages that own them.
scripts=$(dpkg-deb -I "$deb" | grep -Eo '\b(pre|post)(inst|rm)\b' | tr '\n' ' ')
[ -z "$scripts" ] || fail "maintainer scripts: $scripts"
echo "deb: Depends: $depends"

# Contents.
dpkg-deb -c "$deb" | awk '{print $NF}' | sed 's|^\./|/|' >"$WORK/contents"
expected=(/usr/bin/zomeruka
    "/usr/share/applications/$ID.desktop"
    "/usr/share/metainfo/$ID.metainfo.xml"
    /usr/share/icons/hicolor/scalable/apps/zomeruka.svg
    /usr/share/man/man1/zomeruka.1.gz
    /usr/share/man/ja/man1/zomeruka.1.gz)
for size in 16 32 48 64 128 256; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/zomeruka.png")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$WORK/contents" || fail "$path is not in the package"
done

dpkg-deb -x "$deb" "$WORK/root"
root=$WORK/root
readelf -S "$root/usr/bin/zomeruka" | grep -Eq '\.symtab|\.debug_' &&
    fail "the program is not stripped"
for size in 16 32 48 64 128 256; do
    file -b "$root/usr/share/icons/hicolor/${size}x${size}/apps/zomeruka.png" |
        grep -q "^PNG image data, $size x $size," || fail "the ${size}x${size} icon is not $size px"
done
grep -qx 'Exec=zomeruka' "$root/usr/share/applications/$ID.desktop" ||
    fail "the desktop file does not start zomeruka"
grep -q "<id>$ID</id>" "$root/usr/share/metainfo/$ID.metainfo.xml" ||
    fail "the metainfo's id is not $ID"
grep -q "<launchable type=\"desktop-id\">$ID.desktop</launchable>" \
    "$root/usr/share/metainfo/$ID.metainfo.xml" || fail "the metainfo does not launch $ID.desktop"
gzip -t "$root/usr/share/man/man1/zomeruka.1.gz" "$root/usr/share/man/ja/man1/zomeruka.1.gz" ||
    fail "a manual page is not gzip-compressed"
echo "deb: $(wc -l <"$WORK/contents") entries, all expected files present"
