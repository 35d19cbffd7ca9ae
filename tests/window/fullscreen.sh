#!/usr/bin/env bash
# Left Alt+Enter twice in the real game under a window manager, as on a desktop: the first press
# must fill the screen with the whole picture at a whole scale, centred (not enlarged and
# cropped), the second must bring back the window's size and picture, and the mouse must find the
# start menu's entries at their cells in both states. Neither press may reach the menu. Starts openbox in the test
# display unless a window manager already runs there.
# With "bare", no window manager is started: an X display without one cannot give a window the
# whole screen, but the second Alt+Enter must still bring back the window, its picture and its
# mouse cells.
# Under the window manager, the size keys in full screen may choose a console that fills the
# screen but whose window would not fit it: leaving full screen must then take the largest window
# that fits, whole on the screen, with the mouse finding the entries in the new layout; and a
# size key under a pointer that stays still moves the highlight to the entry now under it.
# Usage: fullscreen.sh KORVALIS [bare] (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

bare=${2:-}
[[ -n $bare ]] || need_display openbox xwininfo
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

# largest_window_font: the cell size of the largest font beside the game whose window, with room
# for a frame (16 x 48 pixels), fits the screen.
largest_window_font() {
    local file size best=10x16 area=0
    for file in font1-*x*.png; do
        [[ -e $file ]] || continue
        size=${file#font1-} size=${size%.png}
        ((80 * ${size%x*} + 16 <= screen_width && 40 * ${size#*x} + 48 <= screen_height &&
            ${size%x*} * ${size#*x} > area)) && best=$size area=$((${size%x*} * ${size#*x}))
    done
    echo "$best"
}

if [[ -z $bare ]]; then
    xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
    wait_for_size "$screen_width" "$screen_height" "full screen again"
    # Up as far as the full screen allows.
    keys ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal
    xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
    fits=$(largest_window_font)
    cell_width=${fits%x*} cell_height=${fits#*x}
    wait_for_size $((80 * cell_width)) $((40 * cell_height)) "leaving full screen after Ctrl+="
    # xdotool tells a reparented window's place shifted by its title bar; xwininfo tells where
    # it really is.
    read -r abs_x abs_y < <(xwininfo -id "$window" |
        awk '/Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF } END { print x, y }')
    ((abs_x >= 0 && abs_y >= 0 && abs_x + width <= screen_width &&
        abs_y + height <= screen_height)) ||
        fail "the ${width}x$height window at ($abs_x, $abs_y) reaches past the screen"
    echo "ok: leaving full screen after Ctrl+= takes the largest window that fits ($fits)"
    hover Quit 1 "after leaving full screen at a larger size"
    hover "New game" 1 "after leaving full screen at a larger size"

    # A still pointer over a layout that changes: the highlight must follow the entry that is
    # under the pointer now, not stay where the old layout had it.
    for ((tries = 0; tries < 6; tries++)); do
        geometry
        [[ $width == 960 && $height == 760 ]] && break
        keys ctrl+minus
    done
    wait_for_size 960 760 "Ctrl+- to 12 x 19"
    cell_width=12 cell_height=19
    hover "New game" 1 "at 12 x 19"
    # Row 11 of the 12 x 19 layout holds no entry; in the 10 x 16 one it is "Quit"'s row 13.
    xdotool mousemove --window "$window" $((35 * 12 + 6)) $((11 * 19 + 9)) ||
        fail "xdotool could not move the mouse"
    sleep 0.5
    keys ctrl+minus
    wait_for_size 800 640 "Ctrl+- to 10 x 16"
    cell_width=10 cell_height=16
    shot still
    got=$(selected_entry still 1)
    [[ $got == Quit ]] ||
        fail "after a resize under a still pointer \"$got\" is highlighted, not \"Quit\" under it"
    echo "ok: after a resize under a still pointer the entry under it is highlighted"
fi

grep -qF "Start Menu" "$KORVALIS_SCREEN_DUMP" || fail "an Alt+Enter reached the start menu"
quit_with_alt_f4
echo "ok: full screen round trip"
