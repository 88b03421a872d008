#!/bin/sh
# Checks what the Debian package that build-package.sh built holds: its
# control fields, exactly its files with their owners and modes in Debian's
# games layout, each file against its source, and the launcher: valid, and
# packaging/miny.desktop.in starting /usr/games/miny in the pictures folder.
# The changelog's version must be the project's.
# Usage: package.sh SOURCE-FOLDER PACKAGE-FOLDER PROJECT-VERSION
set -eu

source=$1
. "$(dirname "$0")/common.sh"
use_package "$source" "$2"
version=$MINY_VERSION
deb=$MINY_DEB
[ "$version" = "$3" ] || fail "debian/changelog gives version $version, the project $3"

field() {
    dpkg-deb -f "$deb" "$1"
}
for expected in Package=miny "Version=$version" Section=games Priority=optional \
    "Architecture=$(dpkg --print-architecture)" "Recommends=fonts-wine, fonts-dejavu-core"; do
    name=${expected%%=*}
    [ "$(field "$name")" = "${expected#*=}" ] ||
        fail "the package's $name is '$(field "$name")', not '${expected#*=}'"
done
field Maintainer | grep -Eq '^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$' ||
    fail "the Maintainer field '$(field Maintainer)' is not a name and an address"
[ "$(field Maintainer)" = "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Maintainer)" ] ||
    fail "the Maintainer is not the one who signs the changelog"
field Description | grep -Fq 'Hledání min' || fail "the description has no Czech text"
field Description | grep -Fq 'QR code' || fail "the description has no English text"

# The names in Depends, one a line, without versions or alternatives' bars:
# the libraries the program links, found by dpkg-shlibdeps, and Qt's
# platform plugins for X11 and Wayland, which Qt loads at run time.
field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g; /^$/d' >"$MINY_WORK/depends"
for package in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libjpeg62-turbo \
    qt6-qpa-plugins qt6-wayland; do
    grep -Fqx "$package" "$MINY_WORK/depends" ||
        fail "Depends ($(field Depends)) does not name $package"
done

# Every entry with its mode and owner; folders end with a slash.
id=cz.minyhra.miny
dpkg-deb -c "$deb" | awk '{ print $1, $2, $6 }' | sort -k 3 >"$MINY_WORK/contents"
{
    for folder in "" usr/ usr/games/ usr/share/ usr/share/applications/ usr/share/doc/ \
        usr/share/doc/miny/ usr/share/games/ usr/share/games/miny/ \
        usr/share/games/miny/pictures/ usr/share/icons/ usr/share/icons/hicolor/ \
        usr/share/icons/hicolor/scalable/ usr/share/icons/hicolor/scalable/apps/ \
        usr/share/man/ usr/share/man/man6/ usr/share/metainfo/; do
        echo "drwxr-xr-x root/root ./$folder"
    done
    for size in 32 48 64 128; do
        echo "drwxr-xr-x root/root ./usr/share/icons/hicolor/${size}x$size/"
        echo "drwxr-xr-x root/root ./usr/share/icons/hicolor/${size}x$size/apps/"
        echo "-rw-r--r-- root/root ./usr/share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "-rwxr-xr-x root/root ./usr/games/miny"
    for file in "applications/$id.desktop" doc/miny/changelog.gz doc/miny/copyright \
        "icons/hicolor/scalable/apps/$id.svg" man/man6/miny.6.gz "metainfo/$id.metainfo.xml"; do
        echo "-rw-r--r-- root/root ./usr/share/$file"
    done
    for name in s v m 0 1 2 3 4 5 6 7 8; do
        echo "-rw-r--r-- root/root ./usr/share/games/miny/pictures/$name.jpg"
    done
} | sort -k 3 >"$MINY_WORK/expected"
diff "$MINY_WORK/expected" "$MINY_WORK/contents" >"$MINY_WORK/contents.diff" || {
    show_log "$MINY_WORK/contents.diff"
    fail "the package holds other entries than expected (< missing, > not expected)"
}

unpack_package
root=$MINY_ROOT
for name in s v m 0 1 2 3 4 5 6 7 8; do
    same "$source/pictures/$name.jpg" "$root" "usr/share/games/miny/pictures/$name.jpg"
done
for size in 32 48 64 128; do
    same "$source/packaging/miny-$size.png" "$root" \
        "usr/share/icons/hicolor/${size}x$size/apps/$id.png"
done
same "$source/packaging/miny.svg" "$root" "usr/share/icons/hicolor/scalable/apps/$id.svg"
same "$source/packaging/$id.metainfo.xml" "$root" "usr/share/metainfo/$id.metainfo.xml"
same "$source/debian/copyright" "$root" usr/share/doc/miny/copyright
gzip -dc "$root/usr/share/man/man6/miny.6.gz" >"$MINY_WORK/miny.6"
cmp -s "$source/packaging/miny.6" "$MINY_WORK/miny.6" ||
    fail "the packaged manual page differs from packaging/miny.6"
gzip -dc "$root/usr/share/doc/miny/changelog.gz" >"$MINY_WORK/changelog"
cmp -s "$source/debian/changelog" "$MINY_WORK/changelog" ||
    fail "the packaged changelog differs from debian/changelog"

check_launcher "$root/usr/share/applications/$id.desktop" "$source" /usr/games/miny \
    /usr/share/games/miny/pictures
echo "PASS: $(basename "$deb"), Depends: $(field Depends)"
