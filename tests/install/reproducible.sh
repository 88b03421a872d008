#!/bin/sh
# The two builds of build-package.sh, made from the same files in two
# folders at two times, must give byte-identical binary packages, the debug
# symbols' package included: dpkg-buildpackage takes SOURCE_DATE_EPOCH from
# the changelog, and the build paths are mapped out of the program.
# Usage: reproducible.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

. "$(dirname "$0")/common.sh"
use_package "$1" "$2"
first=$2/first
second=$2/second/build/here
(cd "$first" && ls ./*.deb) >"$MINY_WORK/first"
(cd "$second" && ls ./*.deb) >"$MINY_WORK/second"
cmp -s "$MINY_WORK/first" "$MINY_WORK/second" ||
    fail "the builds made different packages:" \
        "$(cat "$MINY_WORK/first") and $(cat "$MINY_WORK/second")"
while read -r deb; do
    one=$(sha256sum <"$first/$deb" | cut -d ' ' -f 1)
    two=$(sha256sum <"$second/$deb" | cut -d ' ' -f 1)
    echo "${deb#./}: $one $two"
    [ "$one" = "$two" ] || fail "the two builds of ${deb#./} differ"
done <"$MINY_WORK/first"
echo "PASS: both builds gave the same packages"
