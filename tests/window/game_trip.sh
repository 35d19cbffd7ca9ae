#!/usr/bin/env bash
# A short trip through the real game with real keystrokes: start a new game, open the flights,
# take the first flight alone, land, open and close the help with "?", call the shuttle back
# with "<", and quit with left Alt+F4. Each step must visibly change the screen (or, for closing
# the help, restore it), which proves that the typed characters reached the game.
# Usage: game_trip.sh KORVALIS (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail

game=$1
if [[ -z "${DISPLAY:-}" ]] || ! command -v xdotool >/dev/null || ! command -v import >/dev/null
then
    echo "no DISPLAY, xdotool or ImageMagick: skipped"
    exit 77
fi
if [[ ! -x "$game" ]]; then
    echo "FAIL: no game binary at $game"
    exit 1
fi

work=$(mktemp -d)
pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $1"
    echo "--- game stderr:"
    cat "$work/err.txt"
    exit 1
}

SCREEN=800x512+0+0 # rows 0 to 31, everything above the log
LOG=800x128+0+512  # rows 32 to 39

# keys KEYSYM...: types them into the game's window, then lets a dozen frames pass.
keys() {
    xdotool key --window "$window" --delay 150 "$@"
    sleep 0.6
}

shot() { timeout 20 import -window "$window" "$work/$1.png" || fail "no screenshot '$1'"; }

# changed_pixels A B REGION
changed_pixels() { compare -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1; }

expect_change() {
    local n
    n=$(changed_pixels "$1" "$2" "$3")
    ((n > 1000)) || fail "$4: only $n pixels changed from '$1' to '$2'"
    echo "ok: $4 ($n pixels changed)"
}

wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while kill -0 "$pid" 2>/dev/null && ((SECONDS < deadline)); do sleep 0.1; done
    if kill -0 "$pid" 2>/dev/null; then
        rc=124
        return
    fi
    wait "$pid"
    rc=$?
    pid=
}

# The pointer stays off the window so that no hover moves a list's selection.
xdotool mousemove 1279 1023 2>/dev/null || true

"$game" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1)
[[ -n "$window" ]] || fail "the game opened no window within 20 s"
sleep 1

shot menu
keys Return # "New game"
shot bar
expect_change menu bar "$SCREEN" "Enter on the start menu opens the bar"
keys Down Down Down Return # "Check flights"
shot flights
expect_change bar flights "$SCREEN" "Check flights opens the flights list"
keys Down Down Return # past "<<<back" to the first flight
shot crew
expect_change flights crew "$SCREEN" "choosing a flight opens the crew selection"
keys Tab Tab Return # the action list, "Start alone"
shot planet
expect_change crew planet "$SCREEN" "Start alone lands on the planet"
keys shift+slash # "?"
shot help
expect_change planet help "$SCREEN" "? opens the help"
keys Escape
shot planet_again
# Treasure glints from frame to frame, so the planet comes back nearly, not exactly, the same.
help_pixels=$(changed_pixels planet help "$SCREEN")
n=$(changed_pixels planet planet_again "$SCREEN")
((n * 10 < help_pixels)) || fail "closing the help left $n pixels changed on the planet screen"
echo "ok: any key closes the help and the planet screen returns ($n pixels differ)"
keys shift+comma # "<" on the shuttle
shot home
expect_change planet_again home "$SCREEN" "< on the shuttle flies home"
expect_change planet_again home "$LOG" "the recall is logged"

# The game is gone before xdotool sends the key releases; X's complaint about that is noise.
xdotool key --window "$window" alt+F4 2>/dev/null
wait_for_exit 10
[[ $rc -ne 124 ]] || fail "the game still runs 10 s after Alt+F4"
[[ $rc -eq 0 ]] || fail "the game ended with exit code $rc after Alt+F4"
echo "ok: Alt+F4 quit with exit code 0"
