#!/bin/sh
# tools/desktop, the scripts' X desktop, as its callers use it:
#   desktop.sh SOURCE-FOLDER CASE
# CASE is one of:
#   start-stop  start gives a display of the asked size whose window
#               manager manages windows, and stop ends both processes; a
#               second start in the same folder ends the first desktop
#   bare        --bare starts the X server without a window manager
#   hold        hold ends the desktop when its input ends (its parent
#               closed the pipe or ended) and when it is asked to end
#   failures    an X server that refuses its screen, and a window manager
#               that ends at once, fail start with what it saw, leaving no
#               process behind
set -eu
desktop=$1/tools/desktop
wm_ready=$1/tests/support/wm-ready
case=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/miny-desktop-test-XXXXXX")
held=""
clean_up() {
    [ -z "$held" ] || kill "$held" 2>/dev/null || true
    for state in "$work"/state*; do
        [ ! -d "$state" ] || "$desktop" stop "$state"
    done
    rm -rf "$work"
}
trap clean_up EXIT
trap 'exit 1' HUP INT TERM

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# alive PID: the process runs (an ended one may stay a zombie a while).
alive() {
    status=$(sed 's/.*) //' "/proc/$1/stat" 2>/dev/null | cut -c 1)
    [ -n "$status" ] && [ "$status" != Z ]
}

# eventually SECONDS WHAT COMMAND...: COMMAND succeeds within SECONDS.
eventually() {
    seconds=$1
    deadline=$(($(date +%s) + seconds))
    what=$2
    shift 2
    until "$@"; do
        [ "$(date +%s)" -lt "$deadline" ] || fail "$what: not within $seconds s"
        sleep 0.05
    done
}

# Other tests' X servers may take a display number as soon as it is free,
# so the processes tell whether a desktop ended, not its display.
serves() {
    xdpyinfo -display "$1" >/dev/null 2>&1
}

# managed DISPLAY: a window mapped now is managed there.
managed() {
    DISPLAY=$1 "$wm_ready" 10 || fail "the window manager on $1 manages no window"
}

screen_size() {
    xdpyinfo -display "$1" | sed -n 's/^ *dimensions: *\([0-9x]*\) pixels.*/\1/p'
}

# ended PID...: the processes all ended.
ended() {
    for pid in "$@"; do
        ! alive "$pid" || return 1
    done
}

case "$case" in
start-stop)
    state=$work/state
    display=$("$desktop" start "$state" --screen 800x600x24)
    [ "$(cat "$state/display")" = "$display" ] ||
        fail "start printed $display, its folder holds $(cat "$state/display")"
    [ "$(screen_size "$display")" = 800x600 ] ||
        fail "the screen is $(screen_size "$display"), not the 800x600 asked for"
    managed "$display"
    pids="$(cat "$state/xvfb.pid") $(cat "$state/openbox.pid")"
    second=$("$desktop" start "$state")
    # shellcheck disable=SC2086
    ended $pids || fail "the second start left the first desktop's processes running"
    [ "$(screen_size "$second")" = 1600x1000 ] ||
        fail "the default screen is $(screen_size "$second"), not 1600x1000"
    pids="$(cat "$state/xvfb.pid") $(cat "$state/openbox.pid")"
    "$desktop" stop "$state"
    # shellcheck disable=SC2086
    ended $pids || fail "stop returned with Xvfb or openbox still running"
    [ ! -e "$state/display" ] || fail "stop left $state/display"
    ;;
bare)
    state=$work/state
    display=$("$desktop" start "$state" --bare)
    serves "$display" || fail "no X server on $display"
    if xprop -display "$display" -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'; then
        fail "a window manager runs on the bare $display"
    fi
    [ ! -e "$state/openbox.pid" ] || fail "--bare started openbox"
    ;;
hold)
    # Once when the process that writes its input ends, once when it is
    # sent TERM.
    for ending in parent term; do
        fifo=$work/input-$ending
        mkfifo "$fifo"
        sleep 600 >"$fifo" &
        writer=$!
        # Its folder lies in TMPDIR.
        folder=$work/hold-$ending
        mkdir "$folder"
        TMPDIR=$folder "$desktop" hold <"$fifo" >"$work/display-$ending" &
        held=$!
        eventually 70 "hold printing a display" grep -qs '^:' "$work/display-$ending"
        display=$(cat "$work/display-$ending")
        managed "$display"
        pids=$(cat "$folder"/*/xvfb.pid "$folder"/*/openbox.pid)
        if [ "$ending" = parent ]; then
            kill "$writer"
        else
            kill -TERM "$held"
            kill "$writer"
        fi
        eventually 30 "hold ending after its $ending ended" ended "$held"
        wait "$held" 2>/dev/null || true
        held=""
        # shellcheck disable=SC2086
        ended $pids || fail "Xvfb or openbox still runs after hold ended ($ending)"
        [ -z "$(ls "$folder")" ] || fail "hold left its folder ($ending)"
    done
    ;;
failures)
    # Each: the options (joined by commas), whether a stand-in openbox that
    # ends at once comes first on PATH, and what the message must say.
    stub=$work/stub
    mkdir "$stub"
    printf '#!/bin/sh\nexit 3\n' >"$stub/openbox"
    chmod +x "$stub/openbox"
    while read -r options path expected; do
        options=$(echo "$options" | tr , ' ')
        state=$work/state-$path
        [ "$path" = none ] || PATH=$stub:$PATH
        started=$(date +%s)
        # shellcheck disable=SC2086
        if "$desktop" start "$state" $options >"$work/out" 2>"$work/err"; then
            fail "start $options succeeded"
        fi
        PATH=${PATH#"$stub:"}
        grep -q "$expected" "$work/err" || {
            sed 's/^/    /' "$work/err" >&2
            fail "start $options does not say \"$expected\""
        }
        [ ! -s "$work/out" ] || fail "start $options printed a display: $(cat "$work/out")"
        [ $(($(date +%s) - started)) -le 15 ] || fail "start $options took past its deadline"
        for name in xvfb openbox; do
            [ ! -e "$state/$name.pid" ] || fail "start $options left $name running"
        done
    done <<EOF
--screen,10x10x7 none Xvfb ended before it wrote a display number
--deadline,3 stub openbox on :[0-9]* ended before it managed a window
EOF
    ;;
*)
    fail "no case $case"
    ;;
esac
