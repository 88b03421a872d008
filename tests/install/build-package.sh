#!/bin/sh
# Builds the Debian package twice with dpkg-buildpackage -us -uc (source and
# binary), each time from a fresh copy of the files git tracks, as they are in
# the work tree with any uncommitted change, in a folder of its own: the
# second build later, deeper in the file system and with another umask, time
# zone and locale, so that the Reproducible test can compare the two.
# dpkg-buildpackage writes next to the tree it builds, so everything stays in
# OUT-FOLDER:
#   first/miny-VERSION/, second/build/here/miny-VERSION/   the trees built
#   first/, second/build/here/      each build's .deb, .dsc, .changes, ...
#   first.log, second.log            what each build printed
# Usage: build-package.sh SOURCE-FOLDER OUT-FOLDER
set -eu

source=$1
out=$2
. "$(dirname "$0")/common.sh"

need git git
need dpkg-buildpackage dpkg-dev
need dh debhelper

version=$(dpkg-parsechangelog -l "$source/debian/changelog" -S Version)
rm -rf "$out"
mkdir -p "$out"

# build FOLDER LOG: a copy of the files git tracks, as they are in the work
# tree (a file deleted there stays out), built in FOLDER/miny-VERSION.
build() {
    tree=$1/miny-$version
    mkdir -p "$tree"
    git -C "$source" ls-files -z --cached >"$MINY_WORK/files" ||
        fail "$source is not a git work tree"
    (cd "$source" && tar --null -T "$MINY_WORK/files" --ignore-failed-read -cf - 2>/dev/null) |
        tar -xf - -C "$tree"
    if ! (cd "$tree" && DEB_BUILD_OPTIONS="parallel=$(nproc)" dpkg-buildpackage -us -uc) \
        >"$2" 2>&1; then
        show_log "$2"
        fail "dpkg-buildpackage failed in $tree"
    fi
    deb=miny_${version}_$(dpkg --print-architecture).deb
    [ -f "$1/$deb" ] || fail "dpkg-buildpackage made no $deb: $(ls "$1")"
}

(umask 022 && TZ=UTC LC_ALL=C build "$out/first" "$out/first.log")
(umask 002 && TZ=Pacific/Kiritimati LC_ALL=C.UTF-8 build "$out/second/build/here" "$out/second.log")
echo "PASS: built miny $version twice in $out"
