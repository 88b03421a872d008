#!/bin/sh
# lintian on what build-package.sh built, the .changes with the .dsc, the
# source, the binary packages and the .buildinfo it names: no error, no
# warning, and with the informational and pedantic tags shown, no tag at all.
# Its full output is printed.
# Usage: lintian.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

. "$(dirname "$0")/common.sh"
use_package "$1" "$2"
changes=$MINY_CHANGES
need lintian lintian

# lintian leaves a database file in its temporary folder, so that folder is
# one of the scratch folder's. Exit status 1 means tags at the level of
# --fail-on, 2 that it could not check.
mkdir "$MINY_WORK/tmp"
status=0
TMPDIR=$MINY_WORK/tmp lintian --fail-on warning --pedantic --display-info --show-overrides \
    "$changes" >"$MINY_WORK/lintian.log" 2>&1 || status=$?
echo "lintian --fail-on warning --pedantic --display-info --show-overrides $(basename "$changes"):"
sed 's/^/    /' "$MINY_WORK/lintian.log"
[ "$status" -eq 0 ] || fail "lintian failed with status $status"
# Its one remark that is not a tag: it would rather not run as root.
if grep -v '^running with root privileges is not recommended!$' "$MINY_WORK/lintian.log" |
    grep -q .; then
    fail "lintian reports tags"
fi
echo "PASS: lintian reports nothing for the source and the binary packages"
