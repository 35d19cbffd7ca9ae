#!/usr/bin/env bash
# Left Alt+Enter twice in the real game under a window manager, as on a desktop: the first press
# must fill the screen with the whole picture scaled (not enlarged and cropped), the second must
# bring back the window's size and picture, and the mouse must find the start menu's entries at
# their cells in both states. Neither press may reach the menu. Starts openbox in the test
# display unless a window manager already runs there.
# With "bare", no window manager is started: an X display without one cannot give a window the
# whole screen, but the second Alt+Enter must still bring back the window, its picture and its
# mouse cells.
# Usage: fullscreen.sh KORVALIS [bare] (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game=$1
bare=${2:-}
need_display xdotool import compare
[[ -n $bare ]] || need_display openbox
need_program "$game"

export KORVALIS_SCREEN_DUMP=$work/screen.txt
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

shot() { timeout 20 import -window "$window" "$work/$1.png" || fail "no screenshot '$1'"; }

# geometry: sets $width and $height of the game's window.
geometry() {
    eval "$(xdotool getwindowgeometry --shell "$window" | grep -E '^(WIDTH|HEIGHT)=')"
    width=$WIDTH height=$HEIGHT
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
# by SCALE from the window's own 800 x 640 and starts at ($left, $top).
left=0 top=0
selected_entry() {
    local row bluish best=none most=0
    for row in 12 13; do
        bluish=$(convert "$work/$1.png" -crop "$(awk -v s="$2" -v r="$row" -v x="$left" -v y="$top" \
            'BEGIN { printf "%dx%d+%d+%d", 180 * s, 16 * s, x + 300 * s, y + r * 16 * s }')" +repage \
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
        "$(awk -v s="$2" -v x="$left" 'BEGIN { printf "%d", x + 405 * s }')" \
        "$(awk -v s="$2" -v r="$row" -v y="$top" 'BEGIN { printf "%d", y + (r * 16 + 8) * s }')" ||
        fail "xdotool could not move the mouse"
    sleep 0.5
    shot "hover-$row-$2"
    local got
    got=$(selected_entry "hover-$row-$2" "$2")
    [[ $got == "$name" ]] || fail "$3: the mouse on \"$name\" highlights $got"
    echo "ok: $3: the mouse on \"$name\" highlights it"
}

# full_screen_checks: in full screen, the whole picture is on the screen, scaled to fit and
# centred, and the mouse finds the entries at their scaled cells.
full_screen_checks() {
    shot full
    scale=$(awk -v w="$screen_width" -v h="$screen_height" \
        'BEGIN { s = w / 800; if (h / 640 < s) s = h / 640; print s }')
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
