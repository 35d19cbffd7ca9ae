#!/usr/bin/env bash
# A short trip through the real game with real keystrokes: start a new game, open the flights,
# take the first flight alone, land, open and close the help with "?", take a few steps with the
# arrow keys, call the shuttle back with "<", read and close the trip's report, and quit with
# left Alt+F4. Each step must visibly
# change the screen (or, for closing the help, restore it), which proves that the typed keys
# reached the game. The game's text dump of each frame (KORVALIS_SCREEN_DUMP) tells when a screen
# is up and shows that the bar's date after the trip is the flight's departure plus 99 days.
# Usage: game_trip.sh KORVALIS (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game_script "$1" import compare
SCREEN=800x512+0+0 # rows 0 to 31, everything above the log
LOG=800x128+0+512  # rows 32 to 39

# text_after LABEL WIDTH: LABEL and what follows it on its own row, WIDTH columns: a date must
# read whole from one row.
text_after() {
    awk -v label="$1" -v width="$2" '
        index($0, label) { print substr($0, index($0, label), width); exit }
    ' "$KORVALIS_SCREEN_DUMP"
}

# read_date LABEL WIDTH: sets $shown_date to the "YYYY-Mon-DD HH:MM:SS" after LABEL on the
# screen and $read_for_date to the same moment in the form `date -d` takes.
read_date() {
    local text
    text=$(text_after "$1" "$2")
    [[ $text =~ $1\ ([0-9]{4})-([A-Z][a-z]{2})-([0-9]{2})\ ([0-9]{2}:[0-9]{2}:[0-9]{2}) ]] ||
        fail "no date after \"$1\" on the screen (read: '$text')"
    shown_date="${BASH_REMATCH[1]}-${BASH_REMATCH[2]}-${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
    read_for_date="${BASH_REMATCH[3]} ${BASH_REMATCH[2]} ${BASH_REMATCH[1]} ${BASH_REMATCH[4]}"
}

# changed_pixels A B REGION
changed_pixels() { compare -metric AE -extract "$3" "$work/$1.png" "$work/$2.png" null: 2>&1; }

expect_change() {
    local n
    n=$(changed_pixels "$1" "$2" "$3")
    ((n > 1000)) || fail "$4: only $n pixels changed from '$1' to '$2'"
    echo "ok: $4 ($n pixels changed)"
}

pointer_away

open_window "$game"
wait_for_text "Log window" "the first frame"
shot menu
keys Return # "New game"
wait_for_text "Welcome to Quorvane!" "the bar"
shot bar
expect_change menu bar "$SCREEN" "Enter on the start menu opens the bar"
keys Down Down Down Return # "Check flights"
wait_for_text "Available ships:" "the flights list"
shot flights
expect_change bar flights "$SCREEN" "Check flights opens the flights list"
keys Down Down # past "<<<back" to the first flight, whose card opens beside the list
wait_for_text "Departure: " "the first flight's card"
read_date "Departure:" 31
departure=$shown_date
back_home=$(LC_ALL=C TZ=UTC date -d "$read_for_date 99 days" '+%Y-%b-%d %H:%M:%S') ||
    fail "date cannot add 99 days to $departure"
echo "ok: the first flight departs $departure"
keys Return
wait_for_text " for flight " "the question before waiting days for the flight"
keys y
wait_for_text "Start alone" "the crew selection"
shot crew
expect_change flights crew "$SCREEN" "choosing a flight opens the crew selection"
keys Tab Tab Return # the action list, "Start alone"
wait_for_text "Loot: " "the planet"
shot planet
expect_change crew planet "$SCREEN" "Start alone lands on the planet"
keys shift+slash # "?"
wait_for_text "FIELD MANUAL" "the help"
shot help
expect_change planet help "$SCREEN" "? opens the help"
keys Escape
wait_for_text "Loot: " "the planet after the help"
shot planet_again
# Treasure glints from frame to frame, so the planet comes back nearly, not exactly, the same.
help_pixels=$(changed_pixels planet help "$SCREEN")
n=$(changed_pixels planet planet_again "$SCREEN")
((n * 10 < help_pixels)) || fail "closing the help left $n pixels changed on the planet screen"
echo "ok: any key closes the help and the planet screen returns ($n pixels differ)"

# The character starts on the shuttle's cell, which the shuttle then blocks: a step away and one
# back leave it beside the shuttle, where "<" works. Should walls stop both steps of a pair, the
# next pair tries the other axis.
before=$(map_rows)
last=planet_again
for steps in "Right Left" "Up Down"; do
    # shellcheck disable=SC2086 # two key names
    keys $steps
    if [[ "$(map_rows)" != "$before" ]]; then
        shot steps
        expect_change planet_again steps "$SCREEN" "arrow keys $steps move the character"
        last=steps
        break
    fi
done
[[ $last == steps ]] || echo "note: walls on all four sides of the shuttle; the character stayed"

keys shift+comma # "<" beside the shuttle
wait_for_text "Any key closes this report." "the report after the trip"
shot report
expect_change "$last" report "$SCREEN" "< beside the shuttle flies home and opens the report"
expect_change "$last" report "$LOG" "the recall is logged"
grep -qF "You: came back;" "$KORVALIS_SCREEN_DUMP" || fail "the report does not tell you came back"
grep -qF "Days away: 99" "$KORVALIS_SCREEN_DUMP" || fail "the report does not tell the 99 days"
echo "ok: the report tells who came back and the days away"
keys space
wait_for_text "Welcome to Quorvane!" "the bar after the report"
shot home
expect_change report home "$SCREEN" "any key closes the report over the bar"
read_date "Now:" 25
[[ $shown_date == "$back_home" ]] ||
    fail "back in the bar on $shown_date, want $back_home ($departure + 99 days)"
echo "ok: back in the bar on $shown_date, 99 days after the departure"

quit_with_alt_f4
echo "ok: Alt+F4 quit with exit code 0"
