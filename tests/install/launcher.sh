#!/bin/sh
# Installs Miny into a temporary prefix and starts it as a desktop does from
# its launcher: the launcher must be valid and name the installed pictures
# folder as the working folder, and the program started there must show a
# covered board on an X screen of its own.
# Usage: launcher.sh CMAKE BUILD-FOLDER SOURCE-PICTURES-FOLDER
set -eu

cmake=$1
MINY_BUILD=$2
source_pictures=$3
. "$(dirname "$0")/common.sh"

xvfb_pid=""
game_pid=""
stop() {
    if [ -n "$1" ] && kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
    fi
}
# alive PID: the child runs and has not ended; an ended child stays a zombie
# until it is waited for, and kill -0 cannot tell that apart.
alive() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c 1)
    [ -n "$state" ] && [ "$state" != Z ]
}
clean_up() {
    stop "$game_pid"
    stop "$xvfb_pid"
    restore_build_folder
}
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

need desktop-file-validate desktop-file-utils
need Xvfb xvfb
need xdotool xdotool
need import imagemagick
need compare imagemagick
need identify imagemagick

prefix=$MINY_WORK/prefix
if ! "$cmake" --install "$MINY_BUILD" --prefix "$prefix" >"$MINY_WORK/install.log" 2>&1; then
    show_log "$MINY_WORK/install.log"
    fail "cmake --install into $prefix failed"
fi

launcher=$prefix/share/applications/miny.desktop
[ -f "$launcher" ] || fail "no launcher at $launcher"
if ! desktop-file-validate "$launcher" >"$MINY_WORK/validate.log" 2>&1 ||
    [ -s "$MINY_WORK/validate.log" ]; then
    show_log "$MINY_WORK/validate.log"
    fail "desktop-file-validate finds fault with $launcher"
fi
for entry in Type=Application Name=Miny Exec=miny Icon=miny Terminal=false \
    "Categories=Game;LogicGame;" "Comment=Hledání min na desce, jejíž miny tvoří QR kód"; do
    grep -Fqx -- "$entry" "$launcher" || fail "the launcher lacks the line $entry"
done

value() {
    sed -n "s/^$1=//p" "$launcher"
}
folder=$(value Path)
[ "$folder" = "$prefix/share/miny/pictures" ] ||
    fail "the launcher's Path is '$folder', not the installed pictures folder"
[ "$(find "$folder" -mindepth 1 | wc -l)" -eq 12 ] || fail "$folder does not hold just twelve files"
for name in s v m 0 1 2 3 4 5 6 7 8; do
    cmp -s "$source_pictures/$name.jpg" "$folder/$name.jpg" ||
        fail "$folder/$name.jpg is missing or differs from the source's"
done

for size in 32 48 64 128; do
    icon=$prefix/share/icons/hicolor/${size}x$size/apps/miny.png
    [ "$(identify -format '%m %wx%h' "$icon" 2>/dev/null)" = "PNG ${size}x$size" ] ||
        fail "$icon is not a $size x $size PNG"
done

# Xvfb picks a free display itself and writes its number to descriptor 3.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$MINY_WORK/display" \
    >"$MINY_WORK/xvfb.log" 2>&1 &
xvfb_pid=$!
tries=0
until [ -s "$MINY_WORK/display" ]; do
    tries=$((tries + 1))
    if [ "$tries" -gt 100 ] || ! alive "$xvfb_pid"; then
        show_log "$MINY_WORK/xvfb.log"
        fail "Xvfb did not start"
    fi
    sleep 0.1
done
display=:$(cat "$MINY_WORK/display")

# The game's session folders lie in the scratch folder, so that nothing it
# or Qt writes stays behind.
session=$MINY_WORK/session
mkdir -m 700 "$session"
command=$(value Exec)
(
    cd "$folder"
    export PATH="$prefix/bin:$PATH" DISPLAY="$display" QT_QPA_PLATFORM=xcb \
        XDG_RUNTIME_DIR="$session" XDG_CACHE_HOME="$session/cache" \
        XDG_CONFIG_HOME="$session/config" XDG_DATA_HOME="$session/data"
    exec "$command"
) >"$MINY_WORK/game.log" 2>&1 &
game_pid=$!

game_failed() {
    show_log "$MINY_WORK/game.log"
    fail "$@"
}

window=""
tries=0
while [ -z "$window" ]; do
    tries=$((tries + 1))
    alive "$game_pid" || game_failed "the game ended before showing its window"
    [ "$tries" -le 200 ] || game_failed "no window of the game appeared within 20 s"
    sleep 0.1
    window=$(DISPLAY=$display xdotool search --onlyvisible --pid "$game_pid" 2>/dev/null |
        head -n 1) || true
done
# /proc names the program and its folder with every link resolved.
[ "$(readlink "/proc/$game_pid/exe")" = "$(cd "$prefix/bin" && pwd -P)/miny" ] ||
    fail "the launcher's Exec did not start the installed program"
[ "$(readlink "/proc/$game_pid/cwd")" = "$(cd "$folder" && pwd -P)" ] ||
    fail "the game does not run in the launcher's folder"

geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")
left=$(echo "$geometry" | sed -n 's/^X=//p')
top=$(echo "$geometry" | sed -n 's/^Y=//p')

# differing_pixels PICTURE-A PICTURE-B: how many pixels differ by more than
# JPEG decoders' rounding.
differing_pixels() {
    compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 || true
}

# Cell (1,1) is the 12 x 12 pixels at the window's top-left corner; the first
# frames may come before the board is drawn.
matched=""
tries=0
while [ -z "$matched" ]; do
    tries=$((tries + 1))
    [ "$tries" -le 50 ] || break
    sleep 0.2
    import -display "$display" -window root "$MINY_WORK/screen.png" 2>/dev/null || continue
    convert "$MINY_WORK/screen.png" -crop "12x12+$left+$top" +repage "$MINY_WORK/cell.png"
    [ "$(differing_pixels "$MINY_WORK/cell.png" "$folder/s.jpg")" = 0 ] && matched=yes
done
[ -n "$matched" ] || game_failed "cell (1,1) at $left,$top does not show s.jpg;" \
    "$(differing_pixels "$MINY_WORK/cell.png" "$folder/s.jpg") of its 144 pixels differ"
# The comparison tells a covered cell from an opened one.
[ "$(differing_pixels "$MINY_WORK/cell.png" "$folder/0.jpg")" -gt 40 ] ||
    fail "cell (1,1) looks like an opened cell as much as a covered one"

alive "$game_pid" || game_failed "the game ended on its own"
echo "PASS: installed into $prefix, launcher valid, board drawn on display $display"
