#!/usr/bin/env bash
# Installs the build into a scratch prefix (cmake --install), checks that every file a Debian
# player needs is where Debian puts it, and starts the game through the installed launcher from
# another folder, through a symlink too, to its first frame (no window: SDL's dummy driver).
# Usage: run.sh BUILD_DIR
set -uo pipefail

build_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
    echo "FAIL: $1"
    exit 1
}

cmake --install "$build_dir" --prefix "$prefix" >"$work/install.log" 2>&1 ||
    fail "cmake --install failed: $(cat "$work/install.log")"

for file in games/korvalis lib/games/korvalis/korvalis share/games/korvalis/font1.png \
    share/games/korvalis/vaults.txt share/games/korvalis/help.txt \
    share/games/korvalis/stationhelp.txt \
    share/games/korvalis/mennames.dat share/games/korvalis/womennames.dat \
    share/games/korvalis/elements.txt share/games/korvalis/elements1.txt \
    share/games/korvalis/elements2.txt share/games/korvalis/font1-24x40.png \
    share/applications/korvalis.desktop share/metainfo/org.example.korvalis.metainfo.xml \
    share/icons/hicolor/32x32/apps/korvalis.png share/man/man6/korvalis.6.gz \
    share/doc/korvalis/copyright share/doc/korvalis/changelog.gz; do
    [[ -s $prefix/$file ]] || fail "nothing installed at $file"
done
[[ -x $prefix/games/korvalis ]] || fail "the launcher is not executable"
grep -qx 'Categories=Game;RolePlaying;' "$prefix/share/applications/korvalis.desktop" ||
    fail "the desktop entry is not in Game;RolePlaying;"
# Every icon is the size its folder says, or desktops skip it.
for icon in "$prefix"/share/icons/hicolor/*/apps/korvalis.png; do
    size=$(basename "$(dirname "$(dirname "$icon")")")
    got=$(identify -format '%wx%h' "$icon" 2>/dev/null) || fail "$icon is no picture"
    [[ $got == "$size" ]] || fail "icon in $size is $got"
done
zcat "$prefix/share/man/man6/korvalis.6.gz" | grep -q '^\.SH FILES' || fail "the man page has no FILES"

mkdir -p "$work/elsewhere"
ln -s "$prefix/games/korvalis" "$work/elsewhere/korvalis-link"
for launcher in "$prefix/games/korvalis" "$work/elsewhere/korvalis-link"; do
    rc=0
    (cd "$work/elsewhere" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        KORVALIS_EXIT_AFTER_FIRST_FRAME=1 timeout 60 "$launcher" >/dev/null 2>"$work/err.txt" \
        </dev/null) || rc=$?
    ((rc == 0)) || fail "$(basename "$launcher") from another folder: exit $rc: $(cat "$work/err.txt")"
done
[[ -z $(find "$work/elsewhere" -mindepth 1 ! -name korvalis-link) ]] ||
    fail "the game wrote into the caller's folder"
echo "installed layout complete; the launcher starts the game from another folder"
