#!/usr/bin/env bash
# The Windows installer as a user meets it, in a Wine prefix of its own: a
# silent install puts the program, its DLLs and a Start-menu entry in place,
# the installed program runs (the end-to-end test, with nothing on Wine's DLL
# path but the install folder), and the silent uninstall leaves nothing behind.
#
# Usage: installer.sh BUILD_DIR INSTALLER_NAME OUT_DIR
#   INSTALLER_NAME  the file cpack makes in BUILD_DIR, of the version built
set -uo pipefail
BUILD=$1 INSTALLER_NAME=$2 OUT_DIR=$3
HERE=$(cd "$(dirname "$0")" && pwd)
Fail() { printf 'windows-installer: FAIL: %s\n' "$*" >&2; exit 1; }
Log() { printf 'windows-installer: %s\n' "$*"; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/zomeruka-installer.XXXXXX")
export WINEPREFIX=$WORK/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
unset WINEPATH QT_PLUGIN_PATH QT_QPA_PLATFORM QT_QPA_FONTDIR
Cleanup() {
    wineserver -k >/dev/null 2>&1
    rm -rf "$WORK"
}
trap Cleanup EXIT
# The prefix's server and services get no output of ours to hold open.
(setsid wineserver -p 60; setsid wine wineboot -i) </dev/null >/dev/null 2>&1

(cd "$BUILD" && cpack -G NSIS -C Release >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; Fail "cpack could not make the installer"; }
installer=$BUILD/$INSTALLER_NAME
[ -f "$installer" ] || Fail "cpack made no $INSTALLER_NAME in $BUILD ($(ls "$BUILD"/*.exe 2>/dev/null | tr '\n' ' '))"
Log "installer $(basename "$installer"), $(du -k "$installer" | cut -f1) KB"

drive_c=$WINEPREFIX/drive_c
folder="$drive_c/Program Files/Zomeruka"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/ゾメルカ"
key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Zomeruka'

timeout 300 wine "$installer" /S </dev/null >/dev/null 2>&1 || Fail "the silent install failed"
for file in zomeruka.exe Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll Qt6PrintSupport.dll \
            libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll qt.conf \
            plugins/platforms/qwindows.dll translations/qtbase_ja.qm Uninstall.exe; do
    [ -f "$folder/$file" ] || Fail "the install folder has no $file"
done
[ -f "$menu/ゾメルカ.lnk" ] || Fail "no Start-menu entry ゾメルカ ($(ls "$menu" 2>&1))"
wine reg query "$key" </dev/null >/dev/null 2>&1 || Fail "the program is not in the list of installed programs"
Log "installed with its Start-menu entry"

bash "$HERE/e2e.sh" wine "$folder/zomeruka.exe" "$OUT_DIR" || Fail "the installed program did not pass the end-to-end test"
timeout 60 wineserver -w >/dev/null 2>&1
(setsid wineserver -p 60; setsid wine wineboot) </dev/null >/dev/null 2>&1

# The uninstaller copies itself away and returns at once: wait for its work.
timeout 120 wine "$folder/Uninstall.exe" /S </dev/null >/dev/null 2>&1 || Fail "the silent uninstall failed"
deadline=$((SECONDS + 120))
while [ -e "$folder" ] || [ -e "$menu" ]; do
    [ "$SECONDS" -lt "$deadline" ] || Fail "the uninstall left: $(find "$folder" "$menu" 2>/dev/null | head -n 5 | tr '\n' ' ')"
    sleep 0.5
done
! wine reg query "$key" </dev/null >/dev/null 2>&1 || Fail "the uninstall left the program in the list of installed programs"
Log "the uninstall left nothing behind"
