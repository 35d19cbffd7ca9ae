#!/usr/bin/env bash
# The window on a screen of a given size, in an X server of its own with a window manager: the
# game must open with the font size whose window fits the screen best (START); Ctrl+- and Ctrl+=
# (Ctrl++ too) must step through every size down to the smallest and back, the window following;
# a window resized by hand, larger or smaller, and full screen must show the console at the
# largest whole scale that fits, centred on black, with a smaller font where no whole scale of
# the chosen one fits; Alt+Enter twice, at the smallest size and in the resized window, must
# bring back the window as it was. At every step the
# text read back from the window's picture (readscreen) must be the start menu's, and the mouse
# must find the menu's entries at their cells.
# Usage: font_sizes.sh KORVALIS READSCREEN WIDTHxHEIGHT START (run in the game folder).
# Exits 77 without Xvfb, openbox, xdotool or ImageMagick.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game=$1 reader=$2 screen=$3 start=$4
for tool in Xvfb openbox xdotool import convert compare; do
    command -v "$tool" >/dev/null || {
        echo "no $tool: skipped"
        exit 77
    }
done
need_program "$game"
need_program "$reader"

# --- an X server of the screen's size, and a window manager on it -------------------------------
xvfb_pid='' wm_pid=''
stop_all() {
    cleanup
    [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
}
trap stop_all EXIT
mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" \
    >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$number
openbox --sm-disable >"$work/wm.log" 2>&1 &
wm_pid=$!
sleep 1
kill -0 "$wm_pid" 2>/dev/null || fail "openbox did not start: $(cat "$work/wm.log")"
screen_width=${screen%x*} screen_height=${screen#*x}

# --- the font sizes beside the game, smallest first ---------------------------------------------
mapfile -t sizes < <(
    echo 10x16
    for file in font1-*x*.png; do
        size=${file#font1-} size=${size%.png}
        echo "$((${size%x*} * ${size#*x})) $size"
    done | sort -n | cut -d' ' -f2
)
font_file() { [[ $1 == 10x16 ]] && echo font1.png || echo "font1-$1.png"; }
index_of() {
    local i
    for i in "${!sizes[@]}"; do [[ ${sizes[$i]} == "$1" ]] && echo "$i"; done
}
chosen=$(index_of "$start")
[[ -n $chosen ]] || fail "no font of $start beside the game (sizes: ${sizes[*]})"
console_width() { echo $((80 * ${1%x*})); }
console_height() { echo $((40 * ${1#*x})); }

# black GEOMETRY: whether that part of the last picture is all black.
black() {
    [[ $(convert "$work/view.png" -crop "$1" +repage -colorspace Gray -format '%[fx:maxima]' \
        info: 2>/dev/null) == 0 ]]
}

# check_view WHAT: the window's picture at its current size must be the chosen font's console,
# or the largest smaller one that fits, at the largest whole scale, centred on black, showing the
# start menu; the mouse must find its entries.
check_view() {
    geometry
    local shown=0 i size scale
    for i in "${!sizes[@]}"; do
        size=${sizes[$i]}
        ((i <= chosen && $(console_width "$size") <= width &&
            $(console_height "$size") <= height)) && shown=$i
    done
    size=${sizes[$shown]}
    cell_width=${size%x*} cell_height=${size#*x}
    scale=$((width / $(console_width "$size")))
    ((height / $(console_height "$size") < scale)) && scale=$((height / $(console_height "$size")))
    ((scale >= 1)) || scale=1
    left=$(((width - scale * $(console_width "$size")) / 2))
    top=$(((height - scale * $(console_height "$size")) / 2))
    shot view
    "$reader" "$work/view.png" "$(font_file "$size")" "$left" "$top" "$scale" >"$work/read.txt" ||
        fail "$1: readscreen failed"
    # Every letter and digit of the game's frame must be read back from the picture.
    local verdict
    verdict=$(awk 'NR == FNR { frame[FNR] = $0; next }
        { for (x = 1; x <= 80; x++) { c = substr(frame[FNR], x, 1)
              if (c ~ /[A-Za-z0-9]/) { n++; if (substr($0, x, 1) != c) bad++ } } }
        END { print n + 0, bad + 0 }' "$KORVALIS_SCREEN_DUMP" "$work/read.txt")
    read -r letters wrong <<<"$verdict"
    if ((letters < 30 || wrong > 0)); then
        echo "--- read back from the picture:"
        cat "$work/read.txt"
        fail "$1: $wrong of $letters letters read back wrong at $size x $scale"
    fi
    # The borders around the console are black.
    ((left == 0)) || black "${left}x$height+0+0" || fail "$1: the left border is not black"
    ((top == 0)) || black "${width}x$top+0+0" || fail "$1: the top border is not black"
    grep -qF "Start Menu" "$KORVALIS_SCREEN_DUMP" || fail "$1: the start menu is gone"
    hover Quit "$scale" "$1"
    hover "New game" "$scale" "$1"
    echo "ok: $1: ${width}x$height shows $size at scale $scale, at ($left, $top), $letters letters read"
}

# step KEY WHAT: types a size key and waits for the window to take the chosen font's size.
step() {
    keys "$1"
    wait_for_size "$(console_width "${sizes[$chosen]}")" "$(console_height "${sizes[$chosen]}")" "$2"
    ((win_x >= 0 && win_y >= 0 && win_x + width <= screen_width &&
        win_y + height <= screen_height)) ||
        fail "$2: the ${width}x$height window at ($win_x, $win_y) reaches past the screen"
    check_view "$2"
}

# round_trip WHAT: full screen and back to the window as it was.
round_trip() {
    geometry
    local windowed_width=$width windowed_height=$height
    # Taken now, after the hovers: a resize moves the highlight to the entry under a still
    # pointer, so the picture of the last check may show another.
    shot windowed
    xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
    wait_for_size "$screen_width" "$screen_height" "$1: after the first Alt+Enter"
    check_view "$1: full screen"
    xdotool key --window "$window" alt+Return || fail "xdotool could not type Alt+Enter"
    wait_for_size "$windowed_width" "$windowed_height" "$1: after the second Alt+Enter"
    check_view "$1: after the round trip"
    local differ
    differ=$(compare -metric AE "$work/windowed.png" "$work/view.png" null: 2>&1)
    ((differ < 100)) || fail "$1: the window after the round trip differs in $differ pixels"
    echo "ok: $1: the round trip brings back the ${windowed_width}x$windowed_height window"
}

export KORVALIS_SCREEN_DUMP=$work/screen.txt
# The pointer stays off the window until a check moves it.
xdotool mousemove "$((screen_width - 1))" "$((screen_height - 1))" 2>/dev/null || true
KORVALIS_FONT='' open_window "$game"
wait_for_text "Log window" "the first frame"
wait_for_size "$(console_width "$start")" "$(console_height "$start")" "at start-up"
check_view "start-up on $screen"

# Down through every size, and a step below the smallest changes nothing.
while ((chosen > 0)); do
    chosen=$((chosen - 1))
    step ctrl+minus "Ctrl+- to ${sizes[$chosen]}"
done
step ctrl+minus "Ctrl+- at the smallest size"
# The smallest size fills a large screen by a larger whole scale.
round_trip "smallest size"
# Up again as far as the screen allows, with either key; the size that fits the screen best is
# as far as it goes.
while ((chosen < $(index_of "$start"))); do
    chosen=$((chosen + 1))
    if ((chosen % 2)); then step ctrl+equal "Ctrl+= to ${sizes[$chosen]}"; else
        step ctrl+plus "Ctrl++ to ${sizes[$chosen]}"; fi
done
step ctrl+equal "Ctrl+= at the size that fits the screen"

# Resized by hand: larger, by two whole scales where the screen has room, and smaller than the
# console, which shows the next smaller size.
size=${sizes[$chosen]}
scale=2
(($(console_width "$size") * 2 + 70 > screen_width - 16 ||
    $(console_height "$size") * 2 + 50 > screen_height - 48)) && scale=1
xdotool windowsize "$window" $(($(console_width "$size") * scale + 70)) \
    $(($(console_height "$size") * scale + 50)) || fail "xdotool could not resize the window"
wait_for_size $(($(console_width "$size") * scale + 70)) \
    $(($(console_height "$size") * scale + 50)) "resized larger"
check_view "resized larger"
if ((chosen > 0)); then
    xdotool windowsize "$window" $(($(console_width "$size") - 40)) \
        $(($(console_height "$size") - 24)) || fail "xdotool could not resize the window"
    wait_for_size $(($(console_width "$size") - 40)) $(($(console_height "$size") - 24)) \
        "resized smaller"
    check_view "resized smaller than the console"
fi

round_trip "resized window"
quit_with_alt_f4
echo "ok: font sizes on $screen"
