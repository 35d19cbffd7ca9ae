# shellcheck shell=bash
# The set-up every real-window test shares, sourced by game_smoke.sh, game_trip.sh, game_aids.sh
# and keys.sh: skipping without a display, a scratch folder, starting a program and finding its
# window, typing into it and waiting for a text on its screen, waiting for it to end, and failing
# with its stderr. Each wait has its own time limit, so no test hangs.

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

# The planet view's rows: they shift whenever the view re-centres on a character that moved.
map_rows() { sed -n 3,32p "$KORVALIS_SCREEN_DUMP"; }
