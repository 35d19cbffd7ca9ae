#!/usr/bin/env bash
# Breaks one data file at a time in a copy of the built game folder, starts the real game there
# (no window: SDL's dummy video driver) and checks that it refuses to start with one line on
# stderr that names the broken file, and for the vault file the line as well.
# Usage: run.sh GAME_DIR KORVALIS_BINARY
set -uo pipefail

game_dir=$1
binary=$2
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

# run_game DIR SECONDS: runs the game in DIR; sets $rc and $stderr_file.
run_game() {
    stderr_file=$1/stderr.txt
    (cd "$1" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout "$2" ./korvalis \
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
    help.txt; do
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

dir=$(fresh_copy vault-weight-not-a-number)
printf 'A header line\n!10\n#.#\n#$#\n!abc\n#^#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt weight "abc"' '(.*/)?vaults\.txt:5: '

dir=$(fresh_copy vault-weight-negative)
printf '!10\n#.#\n!-3\n#$#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt negative weight' '(.*/)?vaults\.txt:3: '

dir=$(fresh_copy vault-total-below-two)
printf '!1\n#$#\n' >"$dir/vaults.txt"
expect_refusal 'vaults.txt weights total below 2' '.*vaults\.txt'

if [[ $failures -ne 0 ]]; then
    echo "$failures data error case(s) failed"
    exit 1
fi
echo "every broken data file was refused"
