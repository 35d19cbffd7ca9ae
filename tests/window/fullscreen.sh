#!/usr/bin/env bash
# Left Alt+Enter twice in the real game under a window manager, as on a desktop: the first press
# must fill the screen with the whole picture at a whole scale, centred (not enlarged and
# cropped), the second must bring back the window's size and picture, and the mouse must find the
# start menu's entries at their cells in both states. Neither press may reach the menu. Starts openbox in the test
# display unless a window manager already runs there.
# With "bare", no window manager is started: an X display without one cannot give a window the
# whole screen, but the second Alt+Enter must still bring back the window, its picture and its
# mouse cells.
# Usage: fullscreen.sh KORVALIS [bare] (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

bare=${2:-}
[[ -n $bare ]] || need_display openbox
game_script "$1" import compare
wm_pid=
stop_wm() {
    [[ -n "$wm_pid" ]] && kill "$wm_pid" 2>/dev/null
    cleanup
}
trap stop_wm EXIT
if [[ -z $bare ]]; then
    openbox --sm-disable >"$work/wm.log" 2>&1 &
    wm_pid=$!
    sleep 1
    if ! kill -0 "$wm_pid" 2>/dev/null; then
        echo "note: openbox did not stay (another window manager runs here?): $(cat "$work/wm.log")"
        wm_pid=
    fi
fi

read -r screen_width screen_height < <(xdotool getdisplaygeometry)

# full_screen_checks: in full screen, the whole picture is on the screen, at the largest whole
# scale that fits and centred, and the mouse finds the entries at their scaled cells.
full_screen_checks() {
    shot full
    # Only whole scales keep the cells sharp: the largest that fits, at least 1.
    scale=$(awk -v w="$screen_width" -v h="$screen_height" \
        'BEGIN { s = int(w / 800); if (int(h / 640) < s) s = int(h / 640); print s < 1 ? 1 : s }')
    left=$(awk -v s="$scale" -v w="$screen_width" 'BEGIN { printf "%d", (w - 800 * s) / 2 }')
    top=$(awk -v s="$scale" -v h="$screen_height" 'BEGIN { printf "%d", (h - 640 * s) / 2 }')
    # The whole picture, scaled: shrunk back to the window's size it is the windowed one again.
    convert "$work/full.png" -crop "$(awk -v s="$scale" -v x="$left" -v y="$top" \
        'BEGIN { printf "%dx%d+%d+%d", 800 * s, 640 * s, x, y }')" +repage -resize 800x640! \
        "$work/full-shrunk.png"
    differ=$(compare -metric AE -fuzz 35% "$work/windowed.png" "$work/full-shrunk.png" null: 2>&1)
    ((differ < 800 * 640 / 50)) ||
        fail "full screen shows another picture than the window ($differ of 512000 pixels differ)"
    echo "ok: full screen shows the whole picture scaled by $scale ($differ pixels differ)"
    hover Quit "$scale" "full screen"
    hover "New game" "$scale" "full screen"
    left=0 top=0
}

open_window "$game"
deadline=$((SECONDS + 10))
until grep -qF "Log window" "$KORVALIS_SCREEN_DUMP" 2>/dev/null; do
    ((SECONDS < deadline)) || fail "no first frame within 10 s"
    sleep 0.1
done
wait_for_size 800 640 "before full screen"
hover Quit 1 "windowed"
hover "New game" 1 "windowed"
shot windowed

xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
if [[ -z $bare ]]; then
    wait_for_size "$screen_width" "$screen_height" "after the first Alt+Enter"
    full_screen_checks
else
    sleep 1.5
fi

xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
wait_for_size 800 640 "after the second Alt+Enter"
shot back
differ=$(compare -metric AE "$work/windowed.png" "$work/back.png" null: 2>&1)
((differ < 100)) || fail "the window after the round trip differs in $differ pixels"
echo "ok: the second Alt+Enter brings back the 800x640 window and its picture"
hover Quit 1 "after the round trip"
hover "New game" 1 "after the round trip"

grep -qF "Start Menu" "$KORVALIS_SCREEN_DUMP" || fail "an Alt+Enter reached the start menu"
quit_with_alt_f4
echo "ok: full screen round trip"
