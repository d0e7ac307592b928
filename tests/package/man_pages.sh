#!/usr/bin/env bash
# The built manual pages render without a warning from groff, carry the
# project's version, have their sections, and name themselves for whatis.
#
# Usage: man_pages.sh MAN_DIR VERSION
set -uo pipefail
DIR=$1 VERSION=$2
# Every tool here reads the Japanese page: man, col, grep and lexgrog run in a
# UTF-8 locale whatever the caller's is (in the C locale col writes the page as
# escapes).
export LC_ALL=C.UTF-8
fail() {
    echo "man_pages: FAIL: $*" >&2
    exit 1
}
command -v man >/dev/null && command -v lexgrog >/dev/null || fail "man-db is missing"

check() {
    local page=$1
    shift
    local text warnings
    [ -f "$page" ] || fail "no page $page"
    warnings=$(MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "$page: $warnings"
    text=$(MANWIDTH=80 man -E UTF-8 -l "$page" 2>/dev/null | col -b)
    [[ $text == *"zomeruka $VERSION"* ]] || fail "$page does not carry version $VERSION"
    for section in "$@"; do
        grep -qx "$section" <<<"$text" || fail "$page has no section $section"
    done
    lexgrog "$page" | grep -q ': "zomeruka - ' || fail "$page: whatis finds no name line"
    echo "man_pages: $page renders cleanly"
}
check "$DIR/man1/zomeruka.1.gz" NAME SYNOPSIS DESCRIPTION KEYS FILES ENVIRONMENT "EXIT STATUS"
check "$DIR/ja/man1/zomeruka.1.gz" 名前 書式 説明 キー ファイル 環境変数 終了ステータス
