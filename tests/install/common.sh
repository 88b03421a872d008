# What the install and package tests share: failing with a reason, the tools
# they need, a scratch folder, the packages that build-package.sh built, the
# installed files against their sources, the launcher's checks, and the game
# started from its launcher on an X screen of its own. Sourced by the test
# scripts; one that sets an EXIT trap of its own ends it with clean_up_common.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need COMMAND DEBIAN-PACKAGE
need() {
    command -v "$1" >/dev/null 2>&1 || fail "$1 is missing (Debian package $2)"
}

# show_log FILE: a command's output, on failure.
show_log() {
    sed 's/^/    /' "$1" >&2
}

MINY_WORK=$(mktemp -d "${TMPDIR:-/tmp}/miny-install-test-XXXXXX")
# The X server's starter, which the scripts and the tools share.
MINY_DESKTOP=$(cd "$(dirname "$0")/../.." && pwd)/tools/desktop

# The game that start_from_launcher starts, and the folder of its X server.
game_pid=""
desktop=""

stop() {
    if [ -n "$1" ] && kill "$1" 2>/dev/null; then
        wait "$1" 2>/dev/null || true
    fi
}

stop_game() {
    stop "$game_pid"
    game_pid=""
    if [ -n "$desktop" ]; then
        "$MINY_DESKTOP" stop "$desktop"
        desktop=""
    fi
}

clean_up_common() {
    stop_game
    rm -rf "$MINY_WORK"
}
trap clean_up_common EXIT
trap 'exit 1' HUP INT TERM

# use_package SOURCE-FOLDER PACKAGE-FOLDER: the version that the changelog
# gives, MINY_VERSION, and the first build's binary package and .changes,
# MINY_DEB and MINY_CHANGES.
use_package() {
    MINY_VERSION=$(dpkg-parsechangelog -l "$1/debian/changelog" -S Version)
    MINY_DEB=$2/first/miny_${MINY_VERSION}_$(dpkg --print-architecture).deb
    MINY_CHANGES=${MINY_DEB%.deb}.changes
    [ -f "$MINY_DEB" ] && [ -f "$MINY_CHANGES" ] ||
        fail "no $MINY_DEB and $MINY_CHANGES; the Package.Build test makes them"
}

# unpack_package: MINY_DEB's files, in MINY_ROOT.
unpack_package() {
    MINY_ROOT=$MINY_WORK/root
    dpkg-deb -x "$MINY_DEB" "$MINY_ROOT"
}

# alive PID: the child runs and has not ended; an ended child stays a zombie
# until it is waited for, and kill -0 cannot tell that apart.
alive() {
    state=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c 1)
    [ -n "$state" ] && [ "$state" != Z ]
}

# same FILE ROOT PATH: ROOT/PATH, an installed or packaged file, is a copy
# of its source FILE.
same() {
    cmp -s "$1" "$2/$3" || fail "$2/$3 differs from $1"
}

# check_launcher LAUNCHER SOURCE-FOLDER PROGRAM PICTURES-FOLDER: the launcher
# passes desktop-file-validate without a remark and is the source's
# packaging/miny.desktop.in with its placeholders filled in: PROGRAM for
# @MINY_PROGRAM@ (Exec) and PICTURES-FOLDER for @MINY_PICTURES_DIR@ (Path).
check_launcher() {
    need desktop-file-validate desktop-file-utils
    if ! desktop-file-validate "$1" >"$MINY_WORK/validate.log" 2>&1 ||
        [ -s "$MINY_WORK/validate.log" ]; then
        show_log "$MINY_WORK/validate.log"
        fail "desktop-file-validate finds fault with $1"
    fi
    sed -e "s|@MINY_PROGRAM@|$3|g" -e "s|@MINY_PICTURES_DIR@|$4|g" \
        "$2/packaging/miny.desktop.in" >"$MINY_WORK/launcher.expected"
    diff "$MINY_WORK/launcher.expected" "$1" >"$MINY_WORK/launcher.diff" || {
        show_log "$MINY_WORK/launcher.diff"
        fail "$1 is not packaging/miny.desktop.in with Exec=$3 and Path=$4" \
            "(< expected, > found)"
    }
}

# launcher_value LAUNCHER KEY: the value of one of the launcher's lines.
launcher_value() {
    awk -v key="$2=" 'index($0, key) == 1 { print substr($0, length(key) + 1) }' "$1"
}

# differing_pixels PICTURE-A PICTURE-B: how many pixels differ by more than
# JPEG decoders' rounding.
differing_pixels() {
    compare -metric AE -fuzz 3% "$1" "$2" null: 2>&1 || true
}

# start_from_launcher LAUNCHER PROGRAM: starts the launcher's Exec in its Path
# as a desktop does, on an Xvfb of its own; the process must be PROGRAM,
# running in that folder, and its window must show a covered board drawn from
# that folder's pictures. The game keeps running until stop_game.
start_from_launcher() {
    need Xvfb xvfb
    need xdotool xdotool
    need import imagemagick
    need compare imagemagick
    folder=$(launcher_value "$1" Path)
    command=$(launcher_value "$1" Exec)

    # The X server alone, without a window manager.
    desktop=$MINY_WORK/desktop
    display=$("$MINY_DESKTOP" start "$desktop" --bare --screen 1024x768x24) ||
        fail "Xvfb did not start"

    # The game's session folders lie in the scratch folder, so that nothing it
    # or Qt writes stays behind.
    session=$MINY_WORK/session
    rm -rf "$session"
    mkdir -m 700 "$session"
    (
        cd "$folder"
        export DISPLAY="$display" QT_QPA_PLATFORM=xcb \
            XDG_RUNTIME_DIR="$session" XDG_CACHE_HOME="$session/cache" \
            XDG_CONFIG_HOME="$session/config" XDG_DATA_HOME="$session/data"
        exec "$command"
    ) >"$MINY_WORK/game.log" 2>&1 &
    game_pid=$!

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
    [ "$(readlink "/proc/$game_pid/exe")" = "$(readlink -f "$2")" ] ||
        fail "the launcher's Exec started $(readlink "/proc/$game_pid/exe"), not $2"
    [ "$(readlink "/proc/$game_pid/cwd")" = "$(cd "$folder" && pwd -P)" ] ||
        fail "the game does not run in the launcher's folder"

    geometry=$(DISPLAY=$display xdotool getwindowgeometry --shell "$window")
    left=$(echo "$geometry" | sed -n 's/^X=//p')
    top=$(echo "$geometry" | sed -n 's/^Y=//p')

    # Cell (1,1) is the 12 x 12 pixels at the window's top-left corner; the
    # first frames may come before the board is drawn.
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
}

game_failed() {
    show_log "$MINY_WORK/game.log"
    fail "$@"
}
