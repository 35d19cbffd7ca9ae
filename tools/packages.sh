# shellcheck shell=bash
# The Debian packages, sourced by ./play and ./check. Playing needs only the first list: what
# builds and runs the game. ./check installs both: the second holds the test framework, the
# benchmark library, the second compiler and the tools of the window tests and the package step.
# shellcheck disable=SC2034 # the scripts that source this use them
GAME_PACKAGES=(libtcod-dev cmake ninja-build g++ libfreetype-dev zlib1g-dev fonts-dejavu-core
    pkg-config libx11-dev)
TEST_PACKAGES=(clang libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool imagemagick
    openbox dpkg-dev lintian appstream)
