#!/usr/bin/env bash
# Starts the real game in a real window, checks the first screen on a screenshot and quits it
# with left Alt+F4, which must end the program with exit code 0.
# Usage: game_smoke.sh KORVALIS (run in the game folder, beside the data and font1.png).
# Needs DISPLAY (./check starts an Xvfb); exits 77 (skipped) without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game=$1
need_display xdotool import
need_program "$game"

open_window "$game"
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

quit_with_alt_f4
echo "game window opened (log: $lit_in_log lit pixels, menu: $lit_above) and Alt+F4 quit with 0"
