#!/usr/bin/env bash
# The real game's share of one core while nobody touches it, in a real window under an Xvfb of
# its own: SECONDS seconds on the start menu, then as long on the bar after "New game". Each run
# prints one line "MENU_PCT BAR_PCT"; ./bench takes the medians.
# Usage: idle_cpu.sh KORVALIS RUNS SECONDS (run in the game folder). Exits 77 without Xvfb or
# xdotool.
set -uo pipefail
game=$1 runs=$2 seconds=$3
for tool in Xvfb xdotool; do
    command -v "$tool" >/dev/null || { echo "idle_cpu: no $tool" >&2; exit 77; }
done

work=$(mktemp -d)
xvfb= pid=
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    [[ -n "$xvfb" ]] && kill "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
xvfb=$!
read -r -t 20 number <"$work/display" || { echo "idle_cpu: Xvfb did not start" >&2; exit 77; }
export DISPLAY=:$number
unset SDL_VIDEODRIVER
export KORVALIS_SCREEN_DUMP=$work/screen.txt

# The process's user and system time so far, in clock ticks.
ticks() { awk '{ print $14 + $15 }' "/proc/$pid/stat"; }

# share: the process's CPU share in per cent over the next $seconds seconds.
share() {
    local before start
    before=$(ticks)
    start=$(date +%s.%N)
    sleep "$seconds"
    awk -v used="$(($(ticks) - before))" -v hz="$(getconf CLK_TCK)" -v start="$start" \
        -v end="$(date +%s.%N)" 'BEGIN { printf "%.2f", 100 * used / hz / (end - start) }'
}

wait_for_text() {
    local deadline=$((SECONDS + 20))
    until grep -qF -- "$1" "$KORVALIS_SCREEN_DUMP" 2>/dev/null; do
        ((SECONDS < deadline)) || { echo "idle_cpu: no \"$1\" on the screen" >&2; exit 1; }
        sleep 0.1
    done
}

xdotool mousemove 1279 1023 2>/dev/null || true # off the window: no hover
for ((run = 0; run < runs; ++run)); do
    rm -f "$KORVALIS_SCREEN_DUMP"
    "$game" >"$work/out.txt" 2>"$work/err.txt" </dev/null &
    pid=$!
    window=$(timeout 20 xdotool search --sync --pid "$pid" | head -n 1)
    [[ -n "$window" ]] || { echo "idle_cpu: the game opened no window" >&2; exit 1; }
    wait_for_text "Start Menu"
    sleep 1 # the window settles
    menu=$(share)
    xdotool key --window "$window" Return
    wait_for_text "Welcome to Quorvane!"
    sleep 1
    bar=$(share)
    xdotool key --window "$window" alt+F4 2>/dev/null || true
    wait "$pid" 2>/dev/null
    pid=
    echo "$menu $bar"
done
