#!/usr/bin/env bash
# What ./play needs is what building and running the game needs: its package list holds no test
# framework, benchmark library or second compiler, and the source configures, builds and starts
# with GoogleTest and Google Benchmark hidden from CMake and g++ as the compiler, the configure
# run naming the parts it left out; the build prints no compiler warning.
# Usage: run.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $1"
    exit 1
}

# shellcheck source=../../tools/packages.sh
source "$source_dir/tools/packages.sh"
for package in "${GAME_PACKAGES[@]}"; do
    case $package in
    clang* | libgtest* | libgmock* | libbenchmark* | xvfb | xdotool | lintian | appstream)
        fail "./play would install $package, which only the tests need" ;;
    esac
done
grep -q 'PACKAGES=("${GAME_PACKAGES\[@\]}")$' "$source_dir/play" ||
    fail "./play does not install GAME_PACKAGES alone"

build=$work/build
cmake -S "$source_dir" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=g++ \
    -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON -DCMAKE_DISABLE_FIND_PACKAGE_benchmark=ON \
    >"$work/configure.log" 2>&1 || fail "configuring without the test tools failed: $(cat "$work/configure.log")"
for part in "unit tests (GoogleTest not found" "benchmarks (Google Benchmark not found" \
    "fuzz targets"; do
    grep -F -- "Left out: " "$work/configure.log" | grep -qF -- "$part" ||
        fail "the configure run does not say it left out: $part"
done
echo "ok: $(grep -F 'Left out: ' "$work/configure.log" | sed 's/^-- //')"
cmake --build "$build" --target korvalis -- -j 4 >"$work/build.log" 2>&1 ||
    fail "building the game without the test tools failed: $(tail -n 30 "$work/build.log")"
# A newcomer's first build is quiet: a warning there reads as a broken game.
if grep -q 'warning:' "$work/build.log"; then
    fail "the Release build warns: $(grep -m 5 'warning:' "$work/build.log")"
fi
echo "ok: the Release build of the game prints no compiler warning"
rc=0
(cd "$build/game" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
    KORVALIS_EXIT_AFTER_FIRST_FRAME=1 timeout 60 ./korvalis >/dev/null 2>"$work/err.txt" \
    </dev/null) || rc=$?
((rc == 0)) || fail "the game built without the test tools did not start: exit $rc: $(cat "$work/err.txt")"
echo "ok: the game configures, builds and starts without GoogleTest, Google Benchmark and clang"
