#!/usr/bin/env bash
# Types real keystrokes with xdotool into the window of keyreport (the platform layer's own
# window) and checks that every keystroke reaches the game as exactly one record.
# Usage: keys.sh KEYREPORT. Needs DISPLAY (./check starts an Xvfb); exits 77 (skipped) without.
set -euo pipefail
# shellcheck source=SCRIPTDIR/lib.sh
source "$(dirname "$0")/lib.sh"

keyreport=$1
need_display xdotool
need_program "$keyreport"

setxkbmap us 2>/dev/null || true

# keysym sent by xdotool | expected record "vk c pressed lalt ralt shift ctrl"
cases=(
    "shift+slash|65 63 1 0 0 1 0"
    "shift+comma|65 60 1 0 0 1 0"
    "shift+a|65 65 1 0 0 1 0"
    "a|65 97 1 0 0 0 0"
    "Up|14 0 1 0 0 0 0"
    "KP_End|35 0 1 0 0 0 0"
    "KP_Left|38 0 1 0 0 0 0"
    "KP_3|37 51 1 0 0 0 0"
    "KP_9|43 57 1 0 0 0 0"
    "space|64 32 1 0 0 0 0"
    "7|31 55 1 0 0 0 0"
    "F2|51 0 1 0 0 0 0"
    "Tab|3 9 1 0 0 0 0"
    "Return|4 13 1 0 0 0 0"
    "alt+Return|4 13 1 1 0 0 0"
    "ISO_Level3_Shift+Return|4 13 1 0 1 0 0"
    "ctrl+p|65 112 1 0 0 0 1"
    "Home|13 0 1 0 0 0 0"
    "Escape|1 27 1 0 0 0 0"
)

keysyms=()
expected=()
for entry in "${cases[@]}"; do
    keysyms+=("${entry%%|*}")
    expected+=("${entry#*|}")
done

# keyreport stops on Escape, or by itself after ten seconds.
open_window "$keyreport"
sleep 0.5
xdotool key --window "$window" --delay 100 "${keysyms[@]}"
wait_for_exit 20
status=$rc
if [[ $status -eq 124 ]]; then
    echo "FAIL: keyreport still runs 20 s after the keystrokes"
elif [[ $status -ne 0 ]]; then
    echo "FAIL: keyreport exited with $status (it stops with 0 only on Escape)"
fi

# xdotool toggles NumLock around the keypad digits it types; those presses are its own.
mapfile -t got < <(grep '^vk=' "$work/out.txt" | grep -v '^vk=62 ' |
    sed -E 's/vk=([0-9]+) c=([0-9]+) pressed=([01]) lalt=([01]) ralt=([01]) shift=([01]) ctrl=([01])/\1 \2 \3 \4 \5 \6 \7/')

failed=$status
for i in "${!expected[@]}"; do
    if [[ "${got[$i]:-<nothing>}" != "${expected[$i]}" ]]; then
        echo "FAIL: ${keysyms[$i]}: got '${got[$i]:-<nothing>}', want '${expected[$i]}'"
        failed=1
    fi
done
if [[ ${#got[@]} -ne ${#expected[@]} ]]; then
    echo "FAIL: ${#got[@]} records for ${#expected[@]} keystrokes"
    failed=1
fi
if [[ $failed -ne 0 ]]; then
    echo "--- keyreport output:"
    cat "$work/out.txt" "$work/err.txt"
    exit 1
fi
echo "all ${#expected[@]} keystrokes arrived as one record each"
