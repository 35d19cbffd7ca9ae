#!/bin/sh
# Starts Korvalis from any folder. The game reads its data files and font from its working
# directory, so this changes into the installed data folder first; the paths are relative to
# this script, so an install under any prefix works.
here=$(dirname "$(readlink -f "$0")")
cd "$here/../share/games/korvalis" || exit 1
exec "$here/../lib/games/korvalis/korvalis" "$@"
