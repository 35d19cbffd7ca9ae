#!/usr/bin/env bash
# The player aids with real keystrokes: "?" opens the help on the start menu, Ctrl+P the message
# history on the bar and on the planet, and a vi key walks the character on a planet; each closes
# or moves as the screen dump (KORVALIS_SCREEN_DUMP) shows. Ends with left Alt+F4.
# Usage: game_aids.sh KORVALIS (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game_script "$1"

pointer_away

open_window "$game"
wait_for_text "Start Menu" "the first frame"
keys shift+slash # "?"
wait_for_text "STATION MANUAL" "the help on the start menu"
echo "ok: ? opens the station manual on the start menu"
keys Escape
wait_for_text "Start Menu" "the start menu after the help"

keys Return # "New game"
wait_for_text "Welcome to Quorvane!" "the bar"
keys ctrl+p
wait_for_text "Message history" "the history on the bar"
echo "ok: Ctrl+P opens the message history on the bar"
keys Escape
wait_for_text "Welcome to Quorvane!" "the bar after the history"

fly_alone_from_the_bar

# The character starts on the shuttle's cell; the first vi key with open ground its way moves it,
# and the view re-centres on it.
before=$(map_rows)
moved=
for key in l h k j y u b n; do
    keys "$key"
    if [[ "$(map_rows)" != "$before" ]]; then
        moved=$key
        break
    fi
done
[[ -n $moved ]] || fail "none of the vi keys moved the character off the shuttle's cell"
echo "ok: the vi key $moved walks"

keys ctrl+p
wait_for_text "Message history" "the history on the planet"
keys q
wait_for_text "Loot: " "the planet after the history"
echo "ok: Ctrl+P opens the history on the planet and any key closes it"

quit_with_alt_f4
echo "ok: Alt+F4 quit with exit code 0"
