#!/usr/bin/env bash
# Breaks one data file at a time in a copy of the built game folder, starts the real game there
# (no window: SDL's dummy video driver) and checks that it refuses to start with one line on
# stderr that names the broken file, and for the vault file the line as well. Files that are odd
# but sound (the largest vaults, byte-order marks and CR LF line ends) must play instead; with the
# soak binary given, whole games are played on them and replayed. The start without a display and
# the signals that end the game are tried here too, and with the font bomb maker given, font
# images that inflate to gigabytes.
# Usage: run.sh GAME_DIR KORVALIS_BINARY [SOAK_BINARY [FONTBOMB_BINARY]]
set -uo pipefail

game_dir=$1
binary=$2
soak=${3:-}
fontbomb=${4:-}
if [[ ! -x "$binary" ]]; then
    echo "FAIL: no game binary at $binary"
    exit 1
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fresh_copy() {
    local dir=$work/$1
    rm -rf "$dir"
    mkdir -p "$dir"
    cp -r "$game_dir"/. "$dir"/
    cp "$binary" "$dir/korvalis"
    echo "$dir"
}

# The environment the game runs in: no window, unless a case says otherwise.
game_env=(SDL_VIDEODRIVER=dummy)

# run_game DIR SECONDS: runs the game in DIR; sets $rc and $stderr_file.
run_game() {
    stderr_file=$1/stderr.txt
    (cd "$1" && env "${game_env[@]}" SDL_AUDIODRIVER=dummy timeout -k 5 "$2" ./korvalis \
        >/dev/null 2>"$stderr_file" </dev/null)
    rc=$?
}

fail() {
    echo "FAIL: $1"
    [[ -f "${stderr_file:-}" ]] && sed 's/^/    stderr: /' "$stderr_file"
    failures=$((failures + 1))
}

# expect_refusal NAME PATTERN: the game in $dir must stop at once with a non-zero exit and one
# "korvalis: " line on stderr matching the extended regex PATTERN.
expect_refusal() {
    local name=$1 pattern=$2
    run_game "$dir" 20
    if [[ $rc -eq 124 ]]; then
        fail "$name: the game started anyway (still running after 20 s)"
        return
    fi
    if [[ $rc -eq 0 ]]; then
        fail "$name: exit code 0"
        return
    fi
    local lines
    lines=$(grep -c '^korvalis: ' "$stderr_file")
    if [[ $lines -ne 1 ]]; then
        fail "$name: $lines 'korvalis: ' lines on stderr, want exactly one (exit code $rc)"
        return
    fi
    if ! grep -Eq "^korvalis: $pattern" "$stderr_file"; then
        fail "$name: message does not match '$pattern'"
        return
    fi
    echo "ok: $name"
}

# The control: intact data must start and keep running, so the refusals below mean something.
dir=$(fresh_copy intact)
run_game "$dir" 3
if [[ $rc -eq 124 ]]; then
    echo "ok: intact data starts"
else
    fail "intact data: the game stopped with exit code $rc"
fi

for file in vaults.txt mennames.dat womennames.dat elements.txt elements1.txt elements2.txt \
    help.txt stationhelp.txt; do
    dir=$(fresh_copy "missing-$file")
    rm -f "$dir/$file"
    expect_refusal "missing $file" ".*${file//./\\.}"
done

for file in mennames.dat womennames.dat; do
    dir=$(fresh_copy "empty-$file")
    : >"$dir/$file"
    expect_refusal "empty $file" ".*${file//./\\.}"
done

dir=$(fresh_copy bad-utf8-help)
printf 'Keys:\n\xff\xfe broken \xc3\n' >"$dir/help.txt"
expect_refusal "help.txt with invalid UTF-8" '.*help\.txt'

dir=$(fresh_copy bad-utf8-stationhelp)
printf 'Bar:\n\xff\xfe broken \xc3\n' >"$dir/stationhelp.txt"
expect_refusal "stationhelp.txt with invalid UTF-8" '.*stationhelp\.txt'

# The help page shows 79 columns and 32 rows and never scrolls: a manual past them is refused
# with the line that does not fit, a help of 4 MB of tabs among them.
dir=$(fresh_copy help-tabs)
{ echo Keys; for ((line = 0; line < 1000; line++)); do printf '%*s\n' 4000 '' | tr ' ' '\t'; done; } \
    >"$dir/help.txt"
expect_refusal 'help.txt of 4 MB of tabs' 'help\.txt:2: line too wide for the help page: 32000 columns'
dir=$(fresh_copy stationhelp-rows)
for ((line = 1; line <= 33; line++)); do echo "Row $line"; done >"$dir/stationhelp.txt"
expect_refusal 'stationhelp.txt of 33 lines' 'stationhelp\.txt:33: too many lines for the help page'

dir=$(fresh_copy vault-weight-not-a-number)
printf 'A header line\n!10\n#.#\n#$#\n!abc\n#^#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt weight "abc"' '(.*/)?vaults\.txt:5: '

dir=$(fresh_copy vault-weight-negative)
printf '!10\n#.#\n!-3\n#$#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt negative weight' '(.*/)?vaults\.txt:3: '

dir=$(fresh_copy vault-total-below-two)
printf '!1\n#$#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt weights total below 2' '.*vaults\.txt'

# expect_play NAME: the game in $dir must start and keep running, like intact data.
expect_play() {
    run_game "$dir" 3
    if [[ $rc -eq 124 ]]; then
        echo "ok: $1"
    else
        fail "$1: the game stopped with exit code $rc"
    fi
}

# Files that are no files, or far too long: refused at once, never read into memory or waited on.
dir=$(fresh_copy fifo-elements)
rm -f "$dir/elements.txt"
mkfifo "$dir/elements.txt"
expect_refusal 'elements.txt as a named pipe' 'elements\.txt: .*named pipe'

dir=$(fresh_copy device-names)
ln -sf /dev/zero "$dir/mennames.dat"
expect_refusal 'mennames.dat linked to /dev/zero' 'mennames\.dat: .*device'

dir=$(fresh_copy oversize-elements)
head -c $((5 * 1024 * 1024)) /dev/zero | tr '\0' 'x' | fold -w 60 >"$dir/elements.txt"
expect_refusal 'elements.txt of 5 MiB' 'elements\.txt:[0-9]+: .*too long'

dir=$(fresh_copy oversize-line)
{ echo Crimson; head -c 10000 /dev/zero | tr '\0' 'x'; echo; } >"$dir/elements1.txt"
expect_refusal 'elements1.txt with a 10 000-byte line' 'elements1\.txt:2: .*too long'

# The element table grows with the product of the two part files and every name is logged
# whole: 1 024 parts of 4 000 characters in each once took gigabytes before the game died.
dir=$(fresh_copy element-parts-4000)
for file in elements1.txt elements2.txt; do
    for ((line = 0; line < 1024; line++)); do printf '%*s\n' 4000 '' | tr ' ' 'x'; done >"$dir/$file"
done
expect_refusal 'elements1.txt and elements2.txt of 1 024 parts of 4 000 characters' \
    "elements1\.txt:1: name part too long: 4000 characters, at most 20 fit the log's line"
dir=$(fresh_copy element-compounds)
for ((line = 0; line < 256; line++)); do echo "Part$line"; done >"$dir/elements1.txt"
for ((line = 0; line < 300; line++)); do echo "part$line"; done >"$dir/elements2.txt"
expect_refusal 'elements1.txt by elements2.txt making more than 65 536 compounds' \
    'elements2\.txt:257: too many compound names'
dir=$(fresh_copy element-name-long)
printf 'Fire\n%*s\n' 42 '' | tr ' ' 'x' >"$dir/elements.txt"
expect_refusal 'elements.txt with a 42-character name' 'elements\.txt:2: element name too long'

dir=$(fresh_copy vault-wide-row)
{ echo '!10'; head -c 100000 /dev/zero | tr '\0' '#'; echo; } >"$dir/vaults.txt"
expect_refusal 'vaults.txt with a row of 100 000 cells' 'vaults\.txt:2: .*too long'

dir=$(fresh_copy vault-200-treasure)
{ echo '!10'; for ((row = 0; row < 200; row++)); do printf '%*s\n' 200 '' | tr ' ' '$'; done; } \
    >"$dir/vaults.txt"
expect_refusal 'vaults.txt with a 200 x 200 treasure vault' 'vaults\.txt:2: .*too long'

dir=$(fresh_copy vault-64-treasure)
{ echo '!10'; for ((row = 0; row < 64; row++)); do printf '%*s\n' 64 '' | tr ' ' '$'; done; } \
    >"$dir/vaults.txt"
expect_refusal 'vaults.txt with a 64 x 64 treasure vault' 'vaults\.txt:3: .*too much treasure'

dir=$(fresh_copy vault-64-most-treasure-and-traps)
{ echo '!10'; printf '%*s\n' 64 '' | tr ' ' '$'; printf '%*s\n' 64 '' | tr ' ' '&'
  for ((row = 2; row < 64; row++)); do printf '%*s\n' 64 '' | tr ' ' '.'; done; } \
    >"$dir/vaults.txt"
expect_play 'vaults.txt with a 64 x 64 vault of the most treasure and traps starts'

dir=$(fresh_copy vault-weight-huge)
{ printf '!'; head -c 4000 /dev/zero | tr '\0' '7'; printf 'x\n#$#\n'; } >"$dir/vaults.txt"
run_game "$dir" 20
if [[ $rc -ne 0 && $rc -ne 124 && $(wc -c <"$stderr_file") -lt 200 ]] &&
    grep -q '^korvalis: vaults\.txt:1: weight "7\{60\}"\.\.\.' "$stderr_file"; then
    echo "ok: a 4 000-digit weight is quoted in its first 60 characters"
else
    fail "a 4 000-digit weight: not quoted short (exit code $rc)"
fi

# The font is a data file too: anything but a PNG of libtcod's tile layout stops the game.
font=$(cd "$game_dir" && pwd)/font1.png
big_endian() { # NUMBER: its four bytes, most significant first
    local byte
    for byte in $(($1 >> 24 & 255)) $(($1 >> 16 & 255)) $(($1 >> 8 & 255)) $(($1 & 255)); do
        printf "\\$(printf '%03o' "$byte")"
    done
}
png_header() { # WIDTH HEIGHT: a PNG signature and header chunk claiming that size, no picture
    printf '\x89PNG\r\n\x1a\n\x00\x00\x00\x0dIHDR'
    big_endian "$1"
    big_endian "$2"
    printf '\x08\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00IEND\xae\x42\x60\x82'
}
font_case() { # NAME COMMAND: breaks font1.png in a fresh copy with COMMAND, run in that folder
    dir=$(fresh_copy "font-$1")
    (cd "$dir" && eval "$2")
}
font_case missing 'rm font1.png'
expect_refusal 'font1.png missing' 'font1\.png: cannot open'
font_case empty ': >font1.png'
expect_refusal 'font1.png empty' 'font1\.png: not a PNG'
font_case directory 'rm font1.png && mkdir font1.png'
expect_refusal 'font1.png a directory' 'font1\.png: .*directory'
font_case garbage 'head -c 5000 /dev/urandom >font1.png'
expect_refusal 'font1.png of random bytes' 'font1\.png: not a PNG'
font_case truncated "head -c 1500 '$font' >font1.png.part && mv font1.png.part font1.png"
expect_refusal 'font1.png cut short' 'font1\.png: cannot be loaded'
font_case jpeg "convert '$font' font1.jpg && mv font1.jpg font1.png"
expect_refusal 'font1.png holding a JPEG' 'font1\.png: not a PNG'
font_case huge 'png_header 30000 30000 >font1.png'
expect_refusal 'font1.png claiming 30 000 x 30 000 pixels' 'font1\.png: the image is 30000 x 30000'
font_case layout "convert '$font' -crop 200x128+0+0 +repage font1.png"
expect_refusal 'font1.png not in 32 x 8 tiles' 'font1\.png: the image is 200 x 128'
font_case size-garbage 'head -c 5000 /dev/urandom >font1-16x25.png'
expect_refusal 'a larger size of the font of random bytes' 'font1-16x25\.png: not a PNG'
font_case size-layout "convert '$font' -crop 200x128+0+0 +repage font1-12x19.png"
expect_refusal 'a larger size of the font not in 32 x 8 tiles' 'font1-12x19\.png: the image is 200'
font_case size-truncated "head -c 3000 font1-24x40.png >part && mv part font1-24x40.png"
expect_refusal 'a larger size of the font cut short' 'font1-24x40\.png: cannot be loaded'
# A palette image draws each pixel in its entry's colour: one made by ImageMagick plays, and the
# same without its palette (the PLTE chunk cut out) would draw every text invisible.
without_chunk() { # TYPE FILE: FILE without its first chunk of TYPE, on stdout
    local at length
    at=$(grep -obUa "$1" "$2" | head -1 | cut -d: -f1)
    length=$(od -An -tu1 -j $((at - 4)) -N4 "$2" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 }')
    head -c $((at - 4)) "$2"
    tail -c +$((at + length + 9)) "$2"
}
font_case palette "convert '$font' -type Palette PNG8:font1.png"
expect_play 'font1.png as a palette image starts'
font_case palette-missing "convert '$font' -type Palette PNG8:palette.png &&
    without_chunk PLTE palette.png >font1.png"
expect_refusal 'font1.png as a palette image without its palette' \
    'font1\.png: the palette image has no palette'
# Only the sizes the game ships are loaded, by name: 500 other files named like sizes (here of
# random bytes, which the game would refuse if it read them) are never opened.
font_case other-sizes 'for ((i = 0; i < 500; i++)); do
    head -c 100 /dev/urandom >"font1-$((30 + i % 40))x$((50 + i / 40)).png"; done'
expect_play '500 files named like other font sizes are ignored'
font_case size-missing 'rm font1-19x30.png'
expect_refusal 'a size the game ships missing' 'font1-19x30\.png: cannot open'
font_case unreadable 'chmod 000 font1.png'
if [[ $EUID -eq 0 ]]; then
    # Permissions do not stop root: the font is read, and the game must simply start.
    expect_play 'font1.png without read permission (root reads it anyway)'
else
    expect_refusal 'font1.png without read permission' 'font1\.png: cannot open'
fi
# Far too large on disk: refused before a byte of it is read (the files are sparse).
font_case zeros-to-3GB "truncate -s 3G font1.png"
expect_refusal 'font1.png followed by zeros up to 3 GB' 'font1\.png: file too large'
font_case text-200MB "{ head -c 33 '$font'; big_endian 209715200; printf tEXt; } >font1.png &&
    truncate -s +200M font1.png && tail -c +34 '$font' >>font1.png"
expect_refusal 'font1.png with a text chunk of 200 MB' 'font1\.png: file too large'
# A few megabytes that inflate to gigabytes: refused once they pass what the picture needs.
if [[ -x "$fontbomb" ]]; then
    font_case picture-bomb "'$fontbomb' picture 3072 >font1.png"
    expect_refusal 'font1.png whose picture inflates to 3 GiB' \
        'font1\.png: the picture data inflates past the 320 x 128 pixels'
    font_case text-bomb "'$fontbomb' text 1024 >font1.png"
    expect_refusal 'font1.png whose text inflates to 1 GiB' \
        'font1\.png: the texts and colour profile inflate past'
fi

# Every text file is drawn one glyph a byte: what the font cannot show is refused where it
# stands, with the file, line and column.
text_case() { # NAME FILE PATTERN BYTES: FILE holds BYTES (printf format) and must be refused
    dir=$(fresh_copy "text-$1")
    # shellcheck disable=SC2059 # the bytes are the format
    printf "$4" >"$dir/$2"
    expect_refusal "$1" "$3"
}
only_ascii='only printable ASCII characters can be shown'
text_case 'mennames.dat gzipped' mennames.dat "mennames\.dat:1:1: control character 0x1F: $only_ascii" \
    "$(printf 'Ann Lee\n' | gzip -c | od -An -v -tx1 | tr -d ' \n' | sed 's/../\\x&/g')"
text_case 'mennames.dat of NUL bytes' mennames.dat 'mennames\.dat:1:1: control character 0x00' \
    '\0\0\0\0\0\0\0\0'
text_case 'a NUL inside a name' womennames.dat 'womennames\.dat:2:4: control character 0x00' \
    'Ann Lee\nBo \0Kay\n'
text_case 'invalid UTF-8 inside a name' mennames.dat 'mennames\.dat:2:3: byte 0xFF \(not UTF-8\)' \
    'Ann Lee\nBo\xff Kay\n'
text_case 'colour control bytes in a name' mennames.dat 'mennames\.dat:1:4: control character 0x01' \
    'Ann\x01Red\x02 Lee\n'
text_case 'colour control bytes in an element' elements.txt 'elements\.txt:2:5: control character 0x08' \
    'Fire\nDark\x08\x02 mist\n'
text_case 'names with CR-only line ends' mennames.dat \
    'mennames\.dat:1:8: carriage return without a line feed' 'Ann Lee\rBo Kay\rCy Fox\r'
text_case 'a 12-character name' womennames.dat \
    'womennames\.dat:2: name too long: 12 characters, the screens show at most 11' \
    'Ann Lee\nAbcdef Ghijk\n'
text_case 'help.txt with "Caf\u00e9 \u2190\u2192"' help.txt "help\.txt:2:4: character U\+00E9: $only_ascii" \
    'Keys\nCaf\xc3\xa9 \xe2\x86\x90\xe2\x86\x92\n'
text_case 'stationhelp.txt with a control byte' stationhelp.txt \
    'stationhelp\.txt:2:3: control character 0x01' 'Bar\nDr\x01ink\n'
text_case 'a tab in a vault' vaults.txt 'vaults\.txt:3:2: tab' '!10\n#.#\n#\t#\n'
text_case 'a byte-order mark before the second vault' vaults.txt \
    'vaults\.txt:3:1: character U\+FEFF' '!10\n#$#\n\xef\xbb\xbf!10\n#^#\n'

# Odd but sound: a byte-order mark at the start of every text file, CR LF line ends, tabs in the
# help and the longest names the screens show. The game plays, and the soak plays and replays.
dir=$(fresh_copy bom-crlf)
for file in vaults.txt mennames.dat womennames.dat elements.txt elements1.txt elements2.txt \
    help.txt stationhelp.txt; do
    { printf '\xef\xbb\xbf'; sed 's/$/\r/' "$game_dir/$file"; } >"$dir/$file"
done
printf 'Abcde Fghij\r\n' >>"$dir/mennames.dat"
printf 'Keys\tand\tmore\r\n' >>"$dir/help.txt"
printf 'Bar\tand\tmore\r\n' >>"$dir/stationhelp.txt"
expect_play 'byte-order marks, CR LF, tabs in the help and 11-character names start'
if [[ -n "$soak" ]]; then
    for mode in goal mixed; do
        if "$soak" --one 9 --mode "$mode" --frames 2500 --game-dir "$dir" >"$dir/soak.json" \
            2>"$dir/soak.err"; then
            echo "ok: the soak plays and replays $mode games on those files"
        else
            stderr_file=$dir/soak.err
            fail "the soak on byte-order marks and CR LF ($mode): $(grep -o '"replay_divergences": [0-9]*' "$dir/soak.json")"
        fi
    done
fi

# No display: refused in one line instead of playing unseen on SDL's off-screen driver, also with
# the X11 driver forced at a display that is not there.
# Not even SDL's own lines may come before it.
only_that_line() { # NAME
    [[ $(wc -l <"$stderr_file") -eq 1 ]] || fail "$1: more lines on stderr than the refusal"
}
dir=$(fresh_copy no-display)
game_env=(-u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER)
expect_refusal 'no DISPLAY nor WAYLAND_DISPLAY' 'cannot open the window: no display'
only_that_line 'no display'
game_env=(-u WAYLAND_DISPLAY DISPLAY=:31999 SDL_VIDEODRIVER=x11)
expect_refusal 'the X11 driver forced at a display that is not there' \
    'cannot open the window: DISPLAY=:31999 cannot be reached'
only_that_line 'the X11 driver forced'
game_env=(SDL_VIDEODRIVER=dummy)

# The X server killed under the open window: the game says so in its own one line and exits 1,
# also with stderr a pipe whose reader is gone (where a write would have killed it silently).
display_lost() { # NAME PIPED(yes/no)
    local xvfb number game tenth
    rm -f "$work/display" "$dir/rc" && mkfifo "$work/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
    xvfb=$!
    if ! read -r -t 20 number <"$work/display"; then
        fail "$1: Xvfb did not start"
        return
    fi
    if [[ $2 == yes ]]; then
        (cd "$dir" && { DISPLAY=:$number SDL_VIDEODRIVER=x11 ./korvalis 2>&1 >/dev/null </dev/null |
            true; echo "${PIPESTATUS[0]}" >rc; }) &
    else
        (cd "$dir" && { DISPLAY=:$number SDL_VIDEODRIVER=x11 ./korvalis >/dev/null \
            2>stderr.txt </dev/null; echo $? >rc; }) &
    fi
    game=$!
    sleep 3
    kill -KILL "$xvfb"
    wait "$xvfb" 2>/dev/null
    for ((tenth = 0; tenth < 100; tenth++)); do
        [[ -s "$dir/rc" ]] && break
        sleep 0.1
    done
    if [[ ! -s "$dir/rc" ]]; then
        pkill -KILL -P "$game" 2>/dev/null
        fail "$1: the game still runs 10 s after its X server went"
        return
    fi
    wait "$game"
    rc=$(cat "$dir/rc")
    stderr_file=$dir/stderr.txt
    if [[ $rc -ne 1 ]]; then
        fail "$1: exit code $rc, not 1"
    elif [[ $2 == no ]] && ! { [[ $(wc -l <"$stderr_file") -eq 1 ]] &&
        grep -q '^korvalis: the display closed: ' "$stderr_file"; }; then
        fail "$1: not the one line of a display that closed"
    else
        echo "ok: $1 ends the game with exit code 1"
    fi
}
if command -v Xvfb >/dev/null; then
    dir=$(fresh_copy display-lost)
    display_lost 'the X server killed under the window' no
    display_lost 'the X server killed with stderr a closed pipe' yes
fi

# A terminal closed under the game (HUP), TERM and INT: the game ends at once with exit code 0.
dir=$(fresh_copy signals)
for signal in HUP TERM INT; do
    (cd "$dir" && exec env "${game_env[@]}" SDL_AUDIODRIVER=dummy ./korvalis \
        >/dev/null 2>"$dir/stderr.txt" </dev/null) &
    pid=$!
    sleep 2
    kill -s "$signal" "$pid"
    for ((tenth = 0; tenth < 50; tenth++)); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$pid" 2>/dev/null; then
        kill -KILL "$pid"
        wait "$pid"
        fail "$signal: the game still runs 5 s after it"
        continue
    fi
    wait "$pid"
    rc=$?
    if [[ $rc -eq 0 ]]; then
        echo "ok: $signal ends the game with exit code 0"
    else
        stderr_file=$dir/stderr.txt
        fail "$signal: exit code $rc"
    fi
done

if [[ $failures -ne 0 ]]; then
    echo "$failures data error case(s) failed"
    exit 1
fi
echo "every broken data file was refused"
