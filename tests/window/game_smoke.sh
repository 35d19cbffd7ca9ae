#!/usr/bin/env bash
# Starts the real game in a real window, checks the first screen on a screenshot and quits it
# with left Alt+F4, which must end the program with exit code 0.
# Usage: game_smoke.sh KORVALIS (run in the game folder, beside the data and font1.png).
# Needs DISPLAY (./check starts an Xvfb); exits 77 (skipped) without.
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

# wait_for_exit SECONDS: waits for the game to end; sets $rc (124 when it did not end in time).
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

"$game" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
pid=$!
window=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1)
[[ -n "$window" ]] || fail "the game opened no window within 20 s"
sleep 1 # a few frames

timeout 20 import -window "$window" "$work/screen.png" || fail "no screenshot"
size=$(identify -format '%wx%h' "$work/screen.png")
# 80 x 40 cells of 10 x 16 pixels: anything else means font1.png was not the font in use.
[[ "$size" == "800x640" ]] || fail "window is $size, want 800x640 (our font's 10x16 cells)"

# The log frame covers rows 32 to 39 (pixel rows 512 to 639): its lines and title must be lit.
lit_in_log=$(convert "$work/screen.png" -crop 800x128+0+512 +repage -colorspace Gray \
    -threshold 50% -format '%[fx:int(mean*w*h+0.5)]' info:)
((lit_in_log > 400)) || fail "only $lit_in_log lit pixels in the log frame (rows 32-39)"
# The start menu above it must show something too.
lit_above=$(convert "$work/screen.png" -crop 800x512+0+0 +repage -colorspace Gray \
    -threshold 50% -format '%[fx:int(mean*w*h+0.5)]' info:)
((lit_above > 100)) || fail "only $lit_above lit pixels above the log: no start menu drawn"

# The game is gone before xdotool sends the key releases; X's complaint about that is noise.
xdotool key --window "$window" alt+F4 2>/dev/null
wait_for_exit 10
[[ $rc -ne 124 ]] || fail "the game still runs 10 s after Alt+F4"
[[ $rc -eq 0 ]] || fail "the game ended with exit code $rc after Alt+F4"
echo "game window opened (log: $lit_in_log lit pixels, menu: $lit_above) and Alt+F4 quit with 0"
