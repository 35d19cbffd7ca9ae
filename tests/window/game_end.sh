#!/usr/bin/env bash
# The end of a game in the real window: drinks run the money out, the summary of the lost game
# comes up over the start menu and tells why; a key pressed at once does not skip it, a key a
# second later goes to the start menu.
# Usage: game_end.sh KORVALIS (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game_script "$1"
pointer_away

shows() { grep -qF -- "$1" "$KORVALIS_SCREEN_DUMP" 2>/dev/null; }

open_window "$game"
wait_for_text "Log window" "the first frame"
keys Return # "New game"
wait_for_text "Welcome to Quorvane!" "the bar"

# "Drink in a bar" is highlighted: each Enter spends 3 hours and 200$.
drinks=0
while ((drinks < 60)) && ! shows "Any key goes on."; do
    drinks=$((drinks + 1))
    xdotool key --window "$window" Return || fail "xdotool could not type Return"
    for ((wait = 0; wait < 5; wait++)); do
        shows "Any key goes on." && break
        # The drink that would end the game asks first; "y" drinks all the same.
        if shows "This ends the game: your money would fall to"; then
            asked=1
            xdotool key --window "$window" y || fail "xdotool could not type y"
        fi
        sleep 0.1
    done
done
shows "Any key goes on." || fail "no summary after $drinks drinks"
[[ ${asked:-} ]] || fail "the drink that ended the game did not ask first"
# At once: a key meant for the bar, still inside the summary's first 0.8 s.
xdotool key --window "$window" Return || fail "xdotool could not type Return"
sleep 0.4
shows "Any key goes on." || fail "a key pressed at once skipped the summary"
shows "You are out of money: below -1000$." || fail "the summary does not tell the money ran out"
shows "Days on the station: " || fail "the summary has no days on the station"
echo "ok: the ruinous drink asked first; the summary after $drinks drinks tells the money ran out, and a key at once keeps it"
sleep 1
keys Return
wait_for_text "Start Menu" "the start menu after the summary"
shows "Any key goes on." && fail "the summary stayed after a key a second later"
echo "ok: a key a second later goes to the start menu"

quit_with_alt_f4
echo "ok: Alt+F4 quit with exit code 0"
