#!/bin/sh
# Builds the Debian package with CPack into a scratch folder and checks what
# it holds: the program, the twelve pictures, the launcher started in their
# folder under /usr, the icons, the fields of its control file, and that
# lintian finds no error in it.
# Usage: package.sh CPACK BUILD-FOLDER SOURCE-PICTURES-FOLDER
set -eu

cpack=$1
MINY_BUILD=$2
source_pictures=$3
. "$(dirname "$0")/common.sh"
trap restore_build_folder EXIT
trap 'exit 1' HUP INT TERM

need dpkg-deb dpkg
need dpkg-shlibdeps dpkg-dev
need desktop-file-validate desktop-file-utils
need lintian lintian

if ! "$cpack" -G DEB -B "$MINY_WORK/out" --config "$MINY_BUILD/CPackConfig.cmake" \
    >"$MINY_WORK/cpack.log" 2>&1; then
    show_log "$MINY_WORK/cpack.log"
    fail "cpack -G DEB failed"
fi
deb=$MINY_WORK/out/miny_1.0.0_$(dpkg --print-architecture).deb
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$MINY_WORK/out")"

field() {
    dpkg-deb -f "$deb" "$1"
}
for expected in Package=miny Version=1.0.0 Section=games; do
    name=${expected%%=*}
    [ "$(field "$name")" = "${expected#*=}" ] ||
        fail "the package's $name is '$(field "$name")', not '${expected#*=}'"
done
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
    fail "the Maintainer field '$(field Maintainer)' is not a name and an address"
field Description | grep -Fq 'Hledání min' || fail "the description has no Czech text"
field Description | grep -Fq 'QR code' || fail "the description has no English text"

# The names in Depends, one a line, without versions or alternatives' bars.
field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g; /^$/d' >"$MINY_WORK/depends"
for package in libqt6widgets6 libjpeg62-turbo qt6-qpa-plugins; do
    grep -Fqx "$package" "$MINY_WORK/depends" ||
        fail "Depends ($(field Depends)) does not name $package"
done

dpkg-deb -c "$deb" | awk '{ print $1 " " $6 }' >"$MINY_WORK/contents"
mode_of() {
    awk -v path="$1" '$2 == path { print $1 }' "$MINY_WORK/contents"
}
[ "$(mode_of ./usr/bin/miny)" = "-rwxr-xr-x" ] || fail "the package holds no executable usr/bin/miny"
for file in applications/miny.desktop doc/miny/copyright doc/miny/changelog.gz \
    miny/pictures/s.jpg miny/pictures/v.jpg miny/pictures/m.jpg miny/pictures/0.jpg \
    miny/pictures/1.jpg miny/pictures/2.jpg miny/pictures/3.jpg miny/pictures/4.jpg \
    miny/pictures/5.jpg miny/pictures/6.jpg miny/pictures/7.jpg miny/pictures/8.jpg \
    icons/hicolor/32x32/apps/miny.png icons/hicolor/48x48/apps/miny.png \
    icons/hicolor/64x64/apps/miny.png icons/hicolor/128x128/apps/miny.png; do
    [ "$(mode_of "./usr/share/$file")" = "-rw-r--r--" ] ||
        fail "the package holds no readable usr/share/$file"
done
outside=$(awk '$2 !~ "^\\./usr/" { print $2 }' "$MINY_WORK/contents")
[ -z "$outside" ] || fail "the package holds files outside /usr: $outside"

dpkg-deb -x "$deb" "$MINY_WORK/root"
launcher=$MINY_WORK/root/usr/share/applications/miny.desktop
if ! desktop-file-validate "$launcher" >"$MINY_WORK/validate.log" 2>&1 ||
    [ -s "$MINY_WORK/validate.log" ]; then
    show_log "$MINY_WORK/validate.log"
    fail "desktop-file-validate finds fault with the packaged launcher"
fi
grep -Fqx Path=/usr/share/miny/pictures "$launcher" ||
    fail "the packaged launcher's $(grep '^Path=' "$launcher" || echo 'Path is missing')," \
        "not Path=/usr/share/miny/pictures"
for name in s v m 0 1 2 3 4 5 6 7 8; do
    cmp -s "$source_pictures/$name.jpg" "$MINY_WORK/root/usr/share/miny/pictures/$name.jpg" ||
        fail "the packaged $name.jpg differs from the source's"
done

# Debian policy puts games' programs in /usr/games; Miny installs into bin/
# like any program so that one layout serves every prefix, and lintian's
# error about exactly that is the one let through. lintian exits with 1 when
# it finds an error, with 2 when it cannot check. It leaves a database file
# in its temporary folder, so that folder is one of the scratch folder's.
mkdir "$MINY_WORK/lintian-tmp"
status=0
TMPDIR=$MINY_WORK/lintian-tmp lintian --suppress-tags package-section-games-but-contains-no-game \
    "$deb" >"$MINY_WORK/lintian.log" 2>&1 || status=$?
if [ "$status" -ne 0 ] || grep -q '^E:' "$MINY_WORK/lintian.log"; then
    show_log "$MINY_WORK/lintian.log"
    fail "lintian finds errors in the package (status $status)"
fi
echo "PASS: $(basename "$deb"), Depends: $(field Depends)"
