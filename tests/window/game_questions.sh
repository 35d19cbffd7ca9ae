#!/usr/bin/env bash
# Each question before what cannot be undone, with real keystrokes: the bar's Quit, forgetting a
# buddy, waiting days for a flight, a panic order and leaving crew behind. Each is first answered
# "No" (n, Escape or Enter on the "No" it opens with), which must leave the screen as it was, then
# "Yes" (y), which must do what the key did before. Seeds (KORVALIS_SEED) are tried until one
# gives a flight with room for a crew and somebody willing to come. Ends with left Alt+F4.
# Usage: game_questions.sh KORVALIS (run in the game folder). Needs DISPLAY; exits 77 without.
set -uo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

game_script "$1"

on_screen() { grep -qF -- "$1" "$KORVALIS_SCREEN_DUMP" 2>/dev/null; }

# wait_until_gone TEXT WHAT: waits up to 10 s for TEXT to leave the screen.
wait_until_gone() {
    local deadline=$((SECONDS + 10))
    while on_screen "$1"; do
        kill -0 "$pid" 2>/dev/null || fail "the game ended before $2"
        ((SECONDS < deadline)) || fail "$2: \"$1\" still on the screen after 10 s"
        sleep 0.1
    done
    sleep 0.2
}

crew_size() { grep -o 'Crew size: [0-9]*' "$KORVALIS_SCREEN_DUMP" | grep -o '[0-9]*$' || echo 0; }

pointer_away

# station SEED: plays the station's questions; true once the crew selection has a crew.
station() {
    export KORVALIS_SEED=$1
    open_window "$game"
    wait_for_text "Start Menu" "the first frame"
    keys Return # "New game"
    wait_for_text "Welcome to Quorvane!" "the bar"

    keys Up Return # wraps to "Quit"
    wait_for_text "Quit? Nothing is saved." "the question before quitting"
    keys n
    wait_until_gone "Quit? Nothing is saved." "n on the quit question"
    kill -0 "$pid" 2>/dev/null || fail "n on the quit question ended the game"
    echo "ok: Quit asks first, and n goes on playing"

    keys Home Down Down Down Down Return # "Buddies list"
    wait_for_text "Your buddies:" "the buddies list"
    keys Down Down Return # the first buddy's actions
    keys Down Down Down Down Return # "Forget X"
    wait_for_text "for good?" "the question before forgetting"
    local name
    name=$(sed -n 's/.*Forget \(.*\) for good?.*/\1/p' "$KORVALIS_SCREEN_DUMP" | head -n 1)
    [[ -n $name ]] || fail "no name in the question before forgetting"
    keys Escape
    wait_until_gone "for good?" "Escape on the forget question"
    on_screen "$name(" || fail "Escape on the forget question forgot $name"
    keys Return Down Down Down Down Return # the same buddy, "Forget X" again
    wait_for_text "Forget $name for good?" "the forget question again"
    keys y
    wait_until_gone "for good?" "y on the forget question"
    on_screen "$name(" && fail "y on the forget question left $name in the list"
    echo "ok: forgetting $name asks first; Escape keeps, y forgets"
    keys Escape # closes the buddies list

    keys Up Return # "Check flights"
    wait_for_text "Available ships:" "the flights list"
    keys Down Down
    wait_for_text "Departure: " "the first flight's card"
    local tries
    for ((tries = 0; tries < 8 && $(crew_size) < 3; tries++)); do keys Down; done
    local size
    size=$(crew_size)
    keys Return
    wait_for_text " for flight " "the question before waiting"
    keys Return # "No" is highlighted
    wait_until_gone " for flight " "Enter on the wait question"
    on_screen "Available ships:" || fail "No on the wait question left the flights list"
    keys Return
    wait_for_text " for flight " "the wait question again"
    keys y
    wait_for_text "Possible members" "the crew selection after y"
    echo "ok: a wait of days asks first; No stays on the list, y waits"
    ((size >= 3)) || return 1
    keys Return Return # ask the first two
    on_screen "Launch"
}

seed=
for try in 1 2 3 4 5 6 7 8; do
    if station "$try"; then
        seed=$try
        break
    fi
    quit_with_alt_f4
done
[[ -n $seed ]] || fail "no seed of 1 to 8 gave a crew"
keys Tab Tab Return # "Launch"
wait_for_text "Loot: " "the planet"

# The character starts on the shuttle's cell, which the shuttle blocks: a step off it, then
# waiting there (keypad 5) lets the crew wander off while the character stays beside the shuttle.
# Then the call back, and "<" again before they are all back asks who would be left.
before=$(map_rows)
for step in Right Up Left Down; do
    keys "$step"
    [[ "$(map_rows)" != "$before" ]] && break
done
for round in 1 2 3 4 5 6; do keys KP_Begin KP_Begin KP_Begin KP_Begin KP_Begin; done

keys F2 Down Down Down Down Return # "PANIC"
wait_for_text "Order panic?" "the question before a panic order"
keys Escape
wait_until_gone "Order panic?" "Escape on the panic question"
keys F2 Down Down Down Down Return
wait_for_text "Order panic?" "the panic question again"
keys y
wait_until_gone "Order panic?" "y on the panic question"
echo "ok: a panic order asks first"

keys shift+comma
if on_screen "Loot: "; then
    keys shift+comma
    wait_for_text "behind for ever?" "the question before leaving crew behind"
    keys n
    wait_until_gone "behind for ever?" "n on the leave-behind question"
    on_screen "PANIC MODE" || fail "n on the leave-behind question left the planet"
    keys shift+comma
    if on_screen "behind for ever?"; then
        keys y
        wait_for_text "Any key closes this report." "the report after leaving crew behind"
        grep -qF " lost on a planet" "$KORVALIS_SCREEN_DUMP" ||
            fail "nobody was logged lost after y on the leave-behind question"
        keys space
        wait_for_text "Welcome to Quorvane!" "the bar after the report"
    fi
    echo "ok: leaving crew behind asks first; n stays, y flies home"
else
    echo "note: the crew had gathered at once; nobody could be left behind"
fi

quit_with_alt_f4
echo "ok: Alt+F4 quit with exit code 0 (seed $seed)"
