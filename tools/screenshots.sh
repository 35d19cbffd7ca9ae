#!/usr/bin/env bash
# Plays the real game in a window of its own (a private Xvfb, keys typed with xdotool, pictures
# taken with ImageMagick's import) to each screen the README shows, and writes one small PNG per
# screen into docs/, at the 10 x 16 font, and the planet once more at the 24 x 40 one. Rerun it whenever a screen changes.
#   tools/screenshots.sh [BUILD_DIR]      BUILD_DIR defaults to build/check; the game is built first
# The random draws are seeded through the game's KORVALIS_SEED test hook, so a seed gives the same
# station every time. The planet picture wants the crew, treasure and a vent or a sprung trap in
# view: the player walks about with the crew following, and seeds are tried one after another
# until a walk turns up both: KORVALIS_SHOT_SEEDS, by default the seed that made the pictures
# last time (docs/screenshots.seed), then 1 to 40.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build_dir=${1:-build/check}
out_dir=$root/docs
seeds=${KORVALIS_SHOT_SEEDS:-$(cat "$out_dir/screenshots.seed" 2>/dev/null || true) $(seq 1 40)}
# Walks of a few steps before a seed's planet is given up.
planet_rounds=${KORVALIS_SHOT_ROUNDS:-40}

say() { echo "screenshots: $*" >&2; }

for tool in Xvfb xdotool import convert; do
    command -v "$tool" >/dev/null || {
        say "needs $tool (Debian: xvfb xdotool imagemagick)"
        exit 1
    }
done

[[ -f $build_dir/build.ninja || -f $build_dir/Makefile ]] ||
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build_dir" --target korvalis >/dev/null
game_dir=$(readlink -f "$build_dir/game")

work=$(mktemp -d)
xvfb_pid='' game_pid=''
finish() {
    [[ -n $game_pid ]] && kill "$game_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 2048x1700x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
read -r -t 20 number <"$work/display" || {
    say "Xvfb did not start: $(cat "$work/xvfb.log")"
    exit 1
}
export DISPLAY=:$number
dump=$work/screen.txt

# --- playing ------------------------------------------------------------------------------------

# start_game SEED: the game in its own folder, its frames' text in $dump; sets $window.
start_game() {
    rm -f "$dump"
    (cd "$game_dir" && KORVALIS_FONT=10x16 KORVALIS_SEED=$1 KORVALIS_SCREEN_DUMP=$dump exec ./korvalis \
        >"$work/out.txt" 2>"$work/err.txt" </dev/null) &
    game_pid=$!
    window=$(timeout 20 xdotool search --sync --pid "$game_pid" | head -n 1) || true
    [[ -n $window ]] || {
        say "the game opened no window: $(cat "$work/err.txt")"
        exit 1
    }
    # The pointer stays off the window, or it would pick list entries by hovering.
    xdotool mousemove 2047 1699
}

stop_game() {
    xdotool key --window "$window" alt+F4 2>/dev/null || true
    sleep 0.5
    kill "$game_pid" 2>/dev/null || true
    wait "$game_pid" 2>/dev/null || true
    game_pid=
}

keys() {
    xdotool key --window "$window" --delay 120 "$@"
    sleep 0.5
}

on_screen() { grep -qF -- "$1" "$dump" 2>/dev/null; }

# wait_for TEXT: true once TEXT is in the game's frame (within 10 s), then a few frames more.
wait_for() {
    local deadline=$((SECONDS + 10))
    until on_screen "$1"; do
        kill -0 "$game_pid" 2>/dev/null || return 1
        ((SECONDS < deadline)) || return 1
        sleep 0.1
    done
    sleep 0.3
}

# shot NAME: docs/NAME.png, reduced to a palette and stripped of time stamps so that an unchanged
# screen gives an unchanged file.
shot() {
    import -window "$window" "$work/$1.png"
    convert "$work/$1.png" -strip -define png:exclude-chunks=date,time -colors 64 \
        "PNG8:$out_dir/$1.png"
    say "docs/$1.png"
}

# The planet's map rows (below the status lines, above the log).
map_rows() { sed -n 3,32p "$dump"; }
# Treasure shows as $ and other signs, a fume vent or a sprung trap as ^, you and the crew as @.
planet_has_sights() {
    map_rows | grep -q '[$!*&(]' && map_rows | grep -q '\^' &&
        (($(map_rows | grep -o '@' | wc -l) >= 2))
}

# crew_size: the crew size on the flight card beside the flights list.
crew_size() { grep -o 'Crew size: [0-9]*' "$dump" | grep -o '[0-9]*$' || echo 0; }

# station_screens: start menu, bar, buddies, flights and the crew selection, ending on the planet.
# False when this seed gives no crew.
station_screens() {
    wait_for "Log window" || return 1
    shot menu
    keys Return # New game
    wait_for "Welcome to Quorvane!" || return 1
    keys Return Return Return Return # drink in the bar: new buddies
    shot bar
    keys Down Down Down Down Return # Buddies list
    wait_for "Your buddies:" || return 1
    keys Down Down # past "<<<back" to the first buddy, whose card opens beside the list
    shot buddies
    keys Home Return # "<<<back"
    keys Up Return   # Check flights
    wait_for "Available ships:" || return 1
    keys Down Down
    wait_for "Departure: " || return 1
    # A flight with room for two besides you, or the crew would be you alone.
    local tries
    for ((tries = 0; tries < 8 && $(crew_size) < 3; tries++)); do keys Down; done
    (($(crew_size) >= 3)) || { say "no flight takes a crew of three"; return 1; }
    shot flights
    keys Return
    wait_for " for flight " || return 1 # the days of the wait are asked about
    keys y
    wait_for "Possible members" || return 1
    keys Return Return # ask the first two; one who refuses stays listed
    shot crew
    on_screen "Launch" || { say "nobody of this seed comes along"; return 1; }
    keys Tab Tab Return # the action list's "Launch"
    wait_for "Loot: " || { say "no landing"; cat "$dump" >&2; return 1; }
}

# planet_screens: the orders menu, then with the crew told to follow, walks in bursts (turning
# when a wall or the water stops it) until treasure, a trap and the crew are in view; then the
# planet, the same at the large font, the crew roster, the help and the message history.
planet_screens() {
    keys F2
    wait_for "Explore territory" || return 1
    shot orders
    keys End Up Up Return # "Follow me"
    keys F3 End Up Up Return
    local round direction=0 directions=(Right Down Left Up) before
    for ((round = 0; round < planet_rounds; round++)); do
        planet_has_sights && break
        on_screen "Loot: " || return 1 # the game ended
        before=$(map_rows)
        keys "${directions[direction]}" "${directions[direction]}" "${directions[direction]}" \
            "${directions[direction]}" "${directions[direction]}" "${directions[direction]}" \
            "${directions[direction]}" "${directions[direction]}"
        [[ $(map_rows) != "$before" ]] || direction=$(((direction + 1) % 4))
    done
    if ! planet_has_sights; then
        say "no treasure, trap and crew in view after $planet_rounds walks; the last view:"
        map_rows >&2
        return 1
    fi
    shot planet
    # The same view at the 24 x 40 font, five sizes up, as on a large screen; no game time
    # passes for the size keys.
    keys ctrl+equal ctrl+equal ctrl+equal ctrl+equal ctrl+equal
    sleep 1
    shot planet-large
    keys ctrl+minus ctrl+minus ctrl+minus ctrl+minus ctrl+minus
    sleep 1
    keys c
    wait_for "Crew roster" || return 1
    shot roster
    keys Escape
    keys shift+slash # "?"
    wait_for "FIELD MANUAL" || return 1
    shot help
    keys Escape
    keys ctrl+p
    if wait_for "Message history"; then
        shot history
        keys Escape
    else
        say "no message history page (Ctrl+P) in this build: docs/history.png not written"
    fi
}

# story_screens SEED: a fresh game of the seed, a trip alone and its report, then drinks until
# the money runs out and the summary of the lost game.
story_screens() {
    stop_game
    start_game "$1"
    wait_for "Log window" || return 1
    keys Return # New game
    wait_for "Welcome to Quorvane!" || return 1
    keys Down Down Down Return # Check flights
    wait_for "Available ships:" || return 1
    keys Down Down Return # the first flight
    # A wait of a day or more is asked about first.
    if on_screen " for flight "; then keys y; fi
    wait_for "Start alone" || return 1
    keys Tab Tab Return # "Start alone"
    wait_for "Loot: " || return 1
    # The character starts on the shuttle's cell: a step away and back leaves it beside it.
    local steps
    for steps in "Right Left" "Up Down" "Left Right" "Down Up"; do
        # shellcheck disable=SC2086 # two key names
        keys $steps shift+comma
        on_screen "Any key closes this report." && break
    done
    wait_for "Any key closes this report." || { say "no report after the trip"; return 1; }
    shot report
    keys space
    wait_for "Welcome to Quorvane!" || return 1
    keys Home # "Drink in a bar"
    local drinks
    for ((drinks = 0; drinks < 80; drinks++)); do
        on_screen "Any key goes on." && break
        # The drink that would ruin asks first.
        if on_screen "This ends the game"; then keys y; else keys Return; fi
    done
    wait_for "Any key goes on." || { say "no summary after $drinks drinks"; return 1; }
    shot summary
}

mkdir -p "$out_dir"
for seed in $seeds; do
    say "seed $seed"
    start_game "$seed"
    if station_screens && planet_screens && story_screens "$seed"; then
        stop_game
        echo "$seed" >"$out_dir/screenshots.seed"
        say "done with seed $seed"
        exit 0
    fi
    stop_game
done
say "no seed of \"${seeds//$'\n'/ }\" showed treasure and a trap in view; try KORVALIS_SHOT_SEEDS"
exit 1
