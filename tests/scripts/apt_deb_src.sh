#!/usr/bin/env bash
# scripts/apt-deb-src on apt configurations as Debian 12 leaves them: the
# installer's one-line sources.list (with a vendor's .list beside it), a
# cloud image's deb822 debian.sources only, and a mix of both formats with
# entries partly covered already. Each fixture's expected.list and
# expected.sources are what must be added. Then, with those files added, apt
# itself (update --print-uris, which fetches nothing) must plan a source index
# for every binary index, and nothing more must be missing.
#
# Usage: apt_deb_src.sh SCRIPT FIXTURES_DIR
set -uo pipefail
SCRIPT=$1 FIXTURES=$2
WORK=$(mktemp -d "${TMPDIR:-/tmp}/apt-deb-src.XXXXXX")
trap 'rm -rf "$WORK"' EXIT
failed=0 fixture_failed=0
Fail() {
    printf 'FAIL: %s\n' "$*" >&2
    failed=1 fixture_failed=1
}

for fixture in "$FIXTURES"/*/; do
    name=$(basename "$fixture") fixture_failed=0
    root=$WORK/$name
    cp -r "$fixture" "$root"
    for format in list sources; do
        if ! "$SCRIPT" "$format" "$root/sources.list" "$root/sources.list.d" >"$root/added.$format"; then
            Fail "$name: apt-deb-src $format failed"
        elif ! diff -u "$fixture/expected.$format" "$root/added.$format" >&2; then
            Fail "$name: the $format entries to add differ from expected.$format"
        fi
    done
    for format in list sources; do
        [ -s "$root/added.$format" ] && cp "$root/added.$format" "$root/sources.list.d/zomeruka-deb-src.$format"
    done

    mkdir -p "$root/lists/partial" "$root/cache/archives/partial"
    if ! apt-get -o Dir::Etc::sourcelist="$root/sources.list" -o Dir::Etc::sourceparts="$root/sources.list.d" \
        -o Dir::State::Lists="$root/lists" -o Dir::Cache="$root/cache" -o Debug::NoLocking=1 \
        --print-uris update >"$root/uris" 2>"$root/apt.log"; then
        cat "$root/apt.log" >&2
        Fail "$name: apt does not read the entries with the added ones"
        continue
    fi
    # .../dists/SUITE/COMPONENT/binary-ARCH/Packages.xz wants .../dists/SUITE/COMPONENT/source/Sources.xz
    packages=$(grep -o "^'[^']*/binary-amd64/Packages[^']*'" "$root/uris" | sed "s|/binary-amd64/Packages|/source/Sources|")
    [ -n "$packages" ] || Fail "$name: apt plans no binary index at all"
    while read -r wanted; do
        grep -q "^$wanted" "$root/uris" || Fail "$name: apt plans no source index $wanted"
    done <<<"$packages"

    for format in list sources; do
        again=$("$SCRIPT" "$format" "$root/sources.list" "$root/sources.list.d")
        [ -z "$again" ] || Fail "$name: with the added entries, $format entries are still missing: $again"
    done
    [ "$fixture_failed" -eq 0 ] && printf '%s: ok\n' "$name"
done
exit "$failed"
