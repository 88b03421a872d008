#!/bin/sh
# The packaged manual page, /usr/share/man/man6/miny.6.gz: man -l renders it
# without a warning of groff's, in a UTF-8 locale and in the C locale, where
# plain letters stand in for the Czech ones; its footer names the package's
# version, and it tells how to play, the picture folder the launcher names,
# the twelve picture files and the exit status.
# Usage: manpage.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

. "$(dirname "$0")/common.sh"
use_package "$1" "$2"
need man man-db
need groff groff-base
unpack_package
root=$MINY_ROOT
page=$root/usr/share/man/man6/miny.6.gz
[ -f "$page" ] || fail "the package holds no /usr/share/man/man6/miny.6.gz"

# render LOCALE: the page as text, 80 columns wide; groff's warnings fail.
render() {
    if ! LC_ALL=$1 MANWIDTH=80 man --warnings -l "$page" \
        >"$MINY_WORK/page.$1" 2>"$MINY_WORK/warnings.$1" ||
        [ -s "$MINY_WORK/warnings.$1" ]; then
        show_log "$MINY_WORK/warnings.$1"
        fail "man -l in the $1 locale warns or fails"
    fi
    # Bold and underlined letters may come as overstrikes; the phrases below
    # are looked for in plain text with its lines joined.
    sed 's/.\x08//g' "$MINY_WORK/page.$1" >"$MINY_WORK/text.$1"
    tr -s ' \t\n' '   ' <"$MINY_WORK/text.$1" >"$MINY_WORK/joined.$1"
}
render C.UTF-8
render C
# What lintian runs on every manual page.
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" \
    >/dev/null 2>"$MINY_WORK/lintian-warnings"
[ ! -s "$MINY_WORK/lintian-warnings" ] || {
    show_log "$MINY_WORK/lintian-warnings"
    fail "groff warns with lintian's settings"
}

text=$MINY_WORK/text.C.UTF-8
head -n 1 "$text" | grep -Eq '^MINY\(6\)[[:space:]]+Games[[:space:]]+MINY\(6\)$' ||
    fail "the page's header is '$(head -n 1 "$text")'"
tail -n 1 "$text" | grep -Fq "Miny $MINY_VERSION" ||
    fail "the page's footer does not name Miny $MINY_VERSION"
for heading in NAME SYNOPSIS DESCRIPTION "HOW TO PLAY" FILES "EXIT STATUS"; do
    grep -Fqx "$heading" "$text" || fail "the page has no section $heading"
done
folder=$(launcher_value "$root/usr/share/applications/cz.minyhra.miny.desktop" Path)
for phrase in "Left press" "Right press" "10 životů" "PROHRÁL JSI" "VYHRÁL JSI" \
    "SPUSTIT ZNOVU" KONEC Space Enter Tab "$folder/" s.jpg v.jpg m.jpg "0.jpg to 8.jpg" \
    "status 0"; do
    grep -Fq -- "$phrase" "$MINY_WORK/joined.C.UTF-8" || fail "the page does not mention '$phrase'"
done
grep -Fq "PROHRAL JSI" "$MINY_WORK/joined.C" || fail "the C locale's page lacks 'PROHRAL JSI'"
echo "PASS: miny(6) renders without warnings and tells what it must"
