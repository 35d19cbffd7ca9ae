#!/usr/bin/env bash
# The walks with real clicks and keystrokes: on a seeded game (the seed and the cell from
# walkscout, which plays the same keys headless) a click sends the character onto a hidden trap,
# the walk stops with its line when the trap hurts, and "<" away from the shuttle walks back to it,
# where the next "<" flies home and the report tells that you came back. Ends with left Alt+F4.
# Usage: game_walks.sh KORVALIS WALKSCOUT (run in the game folder). Needs DISPLAY; exits 77
# without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game=$1
scout=$2
need_display xdotool
need_program "$game"
need_program "$scout"

read -r seed click_x click_y < <("$scout" 2>"$work/scout.txt") ||
    { cat "$work/scout.txt"; fail "walkscout found no walk that stops on harm"; }
echo "ok: seed $seed, a click on cell $click_x,$click_y runs onto a hidden trap"

export KORVALIS_SCREEN_DUMP=$work/screen.txt
export KORVALIS_SEED=$seed

# The pointer stays off the window so that no hover moves a list's selection.
xdotool mousemove 1279 1023 2>/dev/null || true

open_window "$game"
wait_for_text "Start Menu" "the first frame"
keys Return # "New game"
wait_for_text "Welcome to Quorvane!" "the bar"
fly_alone_from_the_bar

# The 10 x 16 font at scale 1: the middle of the cell's pixels.
xdotool mousemove --window "$window" $((click_x * 10 + 5)) $((click_y * 16 + 8)) click 1 ||
    fail "xdotool could not click"
wait_for_text "You stop: you lost" "the walk's stop when the trap hurt"
echo "ok: the click-walk stopped on harm and said so"
xdotool mousemove 1279 1023 2>/dev/null || true

# Each "<" away from the shuttle sets off for it; a walk stopped again on the way is set off again.
# Beside the shuttle "<" calls the crew, and alone you fly home at once.
for _ in 1 2 3 4 5; do
    keys shift+comma
    grep -qF "Any key closes this report." "$KORVALIS_SCREEN_DUMP" && break
    sleep 4
done
wait_for_text "Any key closes this report." "the report after travelling to the shuttle"
grep -qF "You: came back;" "$KORVALIS_SCREEN_DUMP" || fail "the report does not tell you came back"
echo "ok: < walked to the shuttle, and beside it flew home"

quit_with_alt_f4
echo "ok: Alt+F4 quit with exit code 0"
