#!/bin/sh
# The packaged manual page, /usr/share/man/man6/miny.6.gz: man -l renders it
# without a warning of groff's, in a UTF-8 locale and in the C locale, where
# plain letters stand in for the Czech ones; its footer names the package's
# version, and it names the picture folder the launcher names and, as the
# game's source spells them, the game's Czech texts and its pictures' files.
# The rest of it is packaging/miny.6's, which the Contents test compares with
# the packaged page; the Lintian test has lintian's own groff run on it.
# Usage: manpage.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

source=$1
. "$(dirname "$0")/common.sh"
use_package "$source" "$2"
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

# from_source WHAT FILE SED-SCRIPT: the text that SED-SCRIPT takes from the
# game's source FILE, with its lines joined; it must find one.
from_source() {
    found=$(tr '\n' ' ' <"$source/$2" | sed -n "$3")
    [ -n "$found" ] || fail "found no $1 in $2"
    echo "$found"
}
# texts_string NAME: the string game/Texts.h defines as NAME.
texts_string() {
    from_source "$1" game/Texts.h "s/.*inline const String $1 = \"\\([^\"]*\\)\";.*/\\1/p"
}
# button_caption BUTTON: the caption that ui/MainWindowDescription.cpp gives
# to Form.BUTTON.
button_caption() {
    from_source "caption of Form.$1" ui/MainWindowDescription.cpp \
        "s/.*Form\\.$1 = {[^}\"]*\"\\([^\"]*\\)\".*/\\1/p"
}
lives=$(from_source "lives for a new game" game/Game.cpp \
    's/.*void TGame::NewGame() { *Lives = \([0-9]*\);.*/\1/p')
lives_text=$lives$(texts_string LivesSuffix)
cells_text=$(texts_string CellsSuffix)
lost=$(texts_string LostText)
won=$(texts_string WonText)
restart=$(button_caption RestartButton)
quit=$(button_caption QuitButton)
covered=$(texts_string CoveredPicture)
flag=$(texts_string FlagPicture)
mine=$(texts_string MinePicture)

text=$MINY_WORK/text.C.UTF-8
tail -n 1 "$text" | grep -Fq "Miny $MINY_VERSION" ||
    fail "the page's footer does not name Miny $MINY_VERSION"
folder=$(launcher_value "$root/usr/share/applications/cz.minyhra.miny.desktop" Path)
[ -n "$folder" ] || fail "the packaged launcher names no Path"
for phrase in "$folder/" "$lives_text" "$cells_text" "$lost" "$won" "$restart" "$quit" \
    "$covered" "$flag" "$mine"; do
    grep -Fq -- "$phrase" "$MINY_WORK/joined.C.UTF-8" || fail "the page does not mention '$phrase'"
done
# In the C locale every Czech text is there with plain letters.
for phrase in "$lives_text" "$cells_text" "$lost" "$won" "$restart" "$quit"; do
    plain=$(printf '%s' "$phrase" | LC_ALL=C.UTF-8 iconv -f UTF-8 -t ASCII//TRANSLIT)
    grep -Fq -- "$plain" "$MINY_WORK/joined.C" || fail "the C locale's page lacks '$plain'"
done
echo "PASS: miny(6) renders without warnings and names the game's texts and files"
