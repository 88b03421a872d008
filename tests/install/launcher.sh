#!/bin/sh
# Installs Miny with cmake --install into a temporary prefix, in the layout
# of the default prefix, and starts it as a desktop does from its launcher:
# the launcher must be valid and be packaging/miny.desktop.in with the
# installed program and the installed pictures folder filled in, and the
# program started there must show a covered board on an X screen of its own.
# Usage: launcher.sh CMAKE BUILD-FOLDER SOURCE-FOLDER
set -eu

cmake=$1
build=$2
source=$3
. "$(dirname "$0")/common.sh"

# Every install rewrites install_manifest.txt in the build folder; the test
# keeps the one a real install left there.
manifest=$build/install_manifest.txt
if [ -e "$manifest" ]; then
    cp -p "$manifest" "$MINY_WORK/kept-manifest"
fi
clean_up() {
    if [ -e "$MINY_WORK/kept-manifest" ]; then
        cp -p "$MINY_WORK/kept-manifest" "$manifest"
    else
        rm -f "$manifest"
    fi
    clean_up_common
}
trap clean_up EXIT

prefix=$MINY_WORK/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" >"$MINY_WORK/install.log" 2>&1; then
    show_log "$MINY_WORK/install.log"
    fail "cmake --install into $prefix failed"
fi

# Everything the install holds, each file against its source.
id=cz.minyhra.miny
(cd "$prefix" && find . -type f | sort) >"$MINY_WORK/installed"
{
    echo ./bin/miny
    echo "./share/applications/$id.desktop"
    for size in 128 32 48 64; do
        echo "./share/icons/hicolor/${size}x$size/apps/$id.png"
    done
    echo "./share/icons/hicolor/scalable/apps/$id.svg"
    echo ./share/doc/miny/LICENSE
    echo ./share/man/man6/miny.6
    echo "./share/metainfo/$id.metainfo.xml"
    for name in 0 1 2 3 4 5 6 7 8 m s v; do
        echo "./share/miny/pictures/$name.jpg"
    done
} | sort >"$MINY_WORK/expected"
diff "$MINY_WORK/expected" "$MINY_WORK/installed" >"$MINY_WORK/files.diff" || {
    show_log "$MINY_WORK/files.diff"
    fail "the install holds other files than expected (< missing, > not expected)"
}
[ -x "$prefix/bin/miny" ] || fail "$prefix/bin/miny is not executable"
for name in s v m 0 1 2 3 4 5 6 7 8; do
    same "$source/pictures/$name.jpg" "$prefix" "share/miny/pictures/$name.jpg"
done
for size in 32 48 64 128; do
    same "$source/packaging/miny-$size.png" "$prefix" \
        "share/icons/hicolor/${size}x$size/apps/$id.png"
done
same "$source/packaging/miny.svg" "$prefix" "share/icons/hicolor/scalable/apps/$id.svg"
same "$source/packaging/$id.metainfo.xml" "$prefix" "share/metainfo/$id.metainfo.xml"
same "$source/packaging/miny.6" "$prefix" share/man/man6/miny.6
same "$source/LICENSE" "$prefix" share/doc/miny/LICENSE

launcher=$prefix/share/applications/$id.desktop
check_launcher "$launcher" "$source" "$prefix/bin/miny" "$prefix/share/miny/pictures"

start_from_launcher "$launcher" "$prefix/bin/miny"
echo "PASS: installed into $prefix, launcher valid, board drawn on display $display"
