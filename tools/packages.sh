# shellcheck shell=bash
# The Debian packages, sourced by ./play and ./check. Playing needs only the first list: what
# builds and runs the game. ./check installs both: the second holds the test framework, the
# benchmark library, the second compiler and the tools of the window tests and the package step.
# The build dependencies are those of debian/control, read from there, so that a package build
# and ./play never need different things.
# shellcheck disable=SC2034 # the scripts that source this use them

# debian/control's Build-Depends, one a line: the package, then the build profile that limits it
# to some builds ("<!nocheck>" for what only the tests need), if any.
korvalis_build_depends() {
    local control
    control="$(dirname "${BASH_SOURCE[0]}")/../debian/control"
    awk '/^#/ { next } /^[^ \t]/ { on = sub(/^Build-Depends:/, "") } on' "$control" | tr ',' '\n' |
        sed -E 's/\([^)]*\)|\[[^]]*\]//g; s/\|.*//' |
        awk 'NF { print $1, ($2 ~ /^</ ? $2 : "") }'
}

GAME_PACKAGES=()
TEST_PACKAGES=()
while read -r package profile; do
    # debhelper brings the compatibility level named debhelper-compat; only the package step
    # needs it.
    if [[ $package == debhelper-compat ]]; then
        TEST_PACKAGES+=(debhelper)
    elif [[ -n $profile ]]; then
        TEST_PACKAGES+=("$package")
    else
        GAME_PACKAGES+=("$package")
    fi
done < <(korvalis_build_depends)
((${#GAME_PACKAGES[@]})) || {
    echo "tools/packages.sh: no build dependencies read from debian/control" >&2
    return 1
}
# The compiler is part of build-essential, which a Debian package build takes as given.
GAME_PACKAGES+=(g++)
TEST_PACKAGES+=(clang libbenchmark-dev xvfb xauth xdotool imagemagick openbox dpkg-dev lintian
    appstream)
