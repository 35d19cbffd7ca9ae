# shellcheck shell=bash
# The set-up every real-window test shares, sourced by each script of this folder: the opening of
# the scripts that play the game, skipping without a display, a scratch folder, starting a program and finding its
# window, typing into it and waiting for a text on its screen, waiting for it to end, and failing
# with its stderr; taking pictures of the window, waiting for its size, and finding the start
# menu's entry that the mouse highlights. Each wait has its own time limit, so no test hangs.

# need_display TOOL...: exits 77 (skipped) without DISPLAY or any of the tools.
need_display() {
    local tool
    if [[ -z "${DISPLAY:-}" ]]; then
        echo "no DISPLAY: skipped"
        exit 77
    fi
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null; then
            echo "no $tool: skipped"
            exit 77
        fi
    done
}

# need_program PATH: fails when PATH is no executable.
need_program() {
    if [[ ! -x "$1" ]]; then
        echo "FAIL: no program at $1"
        exit 1
    fi
}

work=$(mktemp -d)

# game_script KORVALIS TOOL...: the opening of every script that plays the game: skipped without
# DISPLAY, xdotool or the other tools, failed without the game; sets $game and has the game write
# each frame's text to $work/screen.txt (KORVALIS_SCREEN_DUMP).
game_script() {
    game=$1
    shift
    need_display xdotool "$@"
    need_program "$game"
    export KORVALIS_SCREEN_DUMP=$work/screen.txt
}

# pointer_away: the pointer off the window, so that no hover moves a list's selection.
pointer_away() { xdotool mousemove 1279 1023 2>/dev/null || true; }
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $1"
    echo "--- stderr of the program under test:"
    cat "$work/err.txt" 2>/dev/null
    if [[ -s "${KORVALIS_SCREEN_DUMP:-}" ]]; then
        echo "--- the game's last frame as text:"
        cat "$KORVALIS_SCREEN_DUMP"
    fi
    exit 1
}

# open_window PROGRAM: starts it in the background, its output in $work/out.txt and
# $work/err.txt, and sets $pid and $window. Started directly (not under timeout) so that its pid
# is the window's. The game opens with the 10 x 16 font (an 800 x 640 window), whatever the
# display, unless the test sets KORVALIS_FONT itself (empty: the size that fits the display).
open_window() {
    KORVALIS_FONT=${KORVALIS_FONT-10x16} "$1" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
    pid=$!
    window=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1) || true
    [[ -n "$window" ]] || fail "$(basename "$1") opened no window within 20 s"
}

# wait_for_exit SECONDS: waits for the program to end; sets $rc (124 when it did not end in time).
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        rc=124
        return 0
    fi
    rc=0
    wait "$pid" || rc=$?
    pid=
}

# quit_with_alt_f4: left Alt+F4 must end the game with exit code 0 within 10 s.
quit_with_alt_f4() {
    # The game is gone before xdotool sends the key releases; X's complaint about that is noise.
    xdotool key --window "$window" alt+F4 2>/dev/null || true
    wait_for_exit 10
    [[ $rc -ne 124 ]] || fail "the game still runs 10 s after Alt+F4"
    [[ $rc -eq 0 ]] || fail "the game ended with exit code $rc after Alt+F4"
}

# keys KEYSYM...: types them into the game's window, then lets a dozen frames pass.
keys() {
    xdotool key --window "$window" --delay 150 "$@" || fail "xdotool could not type $*"
    sleep 0.6
}

# wait_for_text TEXT WHAT: waits up to 10 s for TEXT in the game's frame (the text dump that
# KORVALIS_SCREEN_DUMP names), then a little more so that the frame is surely on the window too.
wait_for_text() {
    local deadline=$((SECONDS + 10))
    until grep -qF -- "$1" "$KORVALIS_SCREEN_DUMP" 2>/dev/null; do
        kill -0 "$pid" 2>/dev/null || fail "the game ended before $2"
        ((SECONDS < deadline)) || fail "$2: no \"$1\" on the screen within 10 s"
        sleep 0.1
    done
    sleep 0.2
}

# From the bar: the first flight, its wait agreed to, and the planet without a crew.
fly_alone_from_the_bar() {
    keys Down Down Down Return # "Check flights"
    wait_for_text "Available ships:" "the flights list"
    keys Down Down Return # the first flight
    wait_for_text " for flight " "the question before waiting days for the flight"
    keys y
    wait_for_text "Start alone" "the crew selection"
    keys Tab Tab Return # the action list, "Start alone"
    wait_for_text "Loot: " "the planet"
}

shot() { timeout 20 import -window "$window" "$work/$1.png" || fail "no screenshot '$1'"; }

# geometry: sets $width and $height of the game's window, and its place on the screen, $win_x
# and $win_y.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(X|Y|WIDTH|HEIGHT)=')"
    # shellcheck disable=SC2034 # the place is read by the scripts that source this
    width=$WIDTH height=$HEIGHT win_x=$X win_y=$Y
}

# wait_for_size W H WHAT: up to 5 s for the window to take that size.
wait_for_size() {
    local deadline=$((SECONDS + 5))
    geometry
    until [[ $width == "$1" && $height == "$2" ]]; do
        ((SECONDS < deadline)) || fail "$3: the window is ${width}x$height, want $1x$2"
        sleep 0.1
        geometry
    done
    sleep 0.5 # a few frames at the new size
}

# The start menu's list: "New game" on row 12, "Quit" on row 13, columns 30 to 47. The highlight
# is a cyan bar, the only colour on the screen with much more blue than red.
# selected_entry SHOT SCALE: prints which entry is highlighted on SHOT, whose picture is scaled
# by SCALE from the console's own size in cells of $cell_width x $cell_height pixels and starts
# at ($left, $top).
left=0 top=0 cell_width=10 cell_height=16
selected_entry() {
    local row bluish best=none most=0
    for row in 12 13; do
        bluish=$(convert "$work/$1.png" -crop "$(awk -v s="$2" -v r="$row" -v x="$left" -v y="$top" \
            -v w="$cell_width" -v h="$cell_height" \
            'BEGIN { printf "%dx%d+%d+%d", 18 * w * s, h * s, x + 30 * w * s, y + r * h * s }')" +repage \
            -fx 'b - r > 0.5 ? 1 : 0' -format '%[fx:mean]' info:)
        if awk -v a="$bluish" -v b="$most" 'BEGIN { exit !(a > 0.3 && a > b) }'; then
            most=$bluish
            [[ $row == 12 ]] && best="New game" || best=Quit
        fi
    done
    echo "$best"
}

# hover ENTRY SCALE: moves the mouse onto the middle of the entry's row, scaled by SCALE, and
# checks that the game highlights that entry.
hover() {
    local row=12 name=$1
    [[ $name == Quit ]] && row=13
    xdotool mousemove --window "$window" \
        "$(awk -v s="$2" -v x="$left" -v w="$cell_width" 'BEGIN { printf "%d", x + 40.5 * w * s }')" \
        "$(awk -v s="$2" -v r="$row" -v y="$top" -v h="$cell_height" \
            'BEGIN { printf "%d", y + (r + 0.5) * h * s }')" ||
        fail "xdotool could not move the mouse"
    sleep 0.5
    shot "hover-$row-$2"
    local got
    got=$(selected_entry "hover-$row-$2" "$2")
    [[ $got == "$name" ]] || fail "$3: the mouse on \"$name\" highlights $got"
    echo "ok: $3: the mouse on \"$name\" highlights it"
}

# The planet view's rows: they shift whenever the view re-centres on a character that moved.
map_rows() { sed -n 3,32p "$KORVALIS_SCREEN_DUMP"; }
