#!/bin/sh
# Installs the Debian package on this machine with apt-get, as a user does,
# starts /usr/games/miny from the installed launcher on an X screen of its
# own and checks that the board shows, then purges the package: the machine
# must be left with the same files and folders as before the install. Needs
# root, or sudo without a password; it refuses to run while a package named
# miny is installed.
# Usage: install-purge.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

. "$(dirname "$0")/common.sh"
use_package "$1" "$2"
version=$MINY_VERSION
deb=$MINY_DEB

installed=""
as_root=""
clean_up() {
    stop_game
    if [ -n "$installed" ]; then
        $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q miny \
            >"$MINY_WORK/purge-after-failure.log" 2>&1 || true
    fi
    clean_up_common
}
trap clean_up EXIT

need apt-get apt
if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
    as_root="sudo -n"
else
    fail "installing a package needs root or sudo without a password"
fi
if dpkg-query -W -f='${db:Status-Status}' miny 2>/dev/null | grep -qv '^not-installed$'; then
    fail "a package miny is installed already; this test installs and purges its own"
fi

# The machine's files and folders where packages put theirs, dpkg's and apt's
# records included. Left out: /var/cache, where man-db's and other packages'
# triggers keep their indexes, and /var/lib/xkb, where every X server starting,
# other tests' too, writes its keymap for a moment.
snapshot() {
    find /usr /etc /opt /srv /var/lib /var/games -xdev -path /var/lib/xkb -prune -o -print \
        2>/dev/null | sort >"$1"
}

# apt's download step runs as its own user, which must be able to read the
# package: the scratch folder is the test's alone.
share=$MINY_WORK/share
mkdir -m 755 "$share"
cp "$deb" "$share/"
chmod 755 "$MINY_WORK"
chmod 644 "$share/$(basename "$deb")"

snapshot "$MINY_WORK/before"
installed=yes
if ! (cd "$share" && $as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends "./$(basename "$deb")") >"$MINY_WORK/install.log" 2>&1; then
    show_log "$MINY_WORK/install.log"
    fail "apt-get install ./$(basename "$deb") failed"
fi
[ "$(dpkg-query -W -f='${Version} ${db:Status-Status}' miny)" = "$version installed" ] ||
    fail "dpkg does not see miny $version installed"

launcher=/usr/share/applications/cz.minyhra.miny.desktop
[ -f "$launcher" ] || fail "the package installed no $launcher"
[ "$(launcher_value "$launcher" Path)" = /usr/share/games/miny/pictures ] ||
    fail "the installed launcher's Path is not /usr/share/games/miny/pictures"
[ "$(man -w 6 miny 2>/dev/null)" = /usr/share/man/man6/miny.6.gz ] ||
    fail "man does not find the installed miny(6)"
start_from_launcher "$launcher" /usr/games/miny
stop_game

if ! $as_root env DEBIAN_FRONTEND=noninteractive apt-get purge -y -q miny \
    >"$MINY_WORK/purge.log" 2>&1; then
    show_log "$MINY_WORK/purge.log"
    fail "apt-get purge miny failed"
fi
installed=""
as_root=""
dpkg-query -W miny >/dev/null 2>&1 && fail "dpkg still knows the package miny after the purge"
snapshot "$MINY_WORK/after"
diff "$MINY_WORK/before" "$MINY_WORK/after" >"$MINY_WORK/left.diff" || {
    show_log "$MINY_WORK/left.diff"
    fail "the purge did not leave the same files and folders (< gone, > left behind)"
}
echo "PASS: installed with apt-get, board drawn from the launcher on display $display, purged" \
    "without a trace ($(wc -l <"$MINY_WORK/before") paths compared)"
