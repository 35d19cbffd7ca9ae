#!/usr/bin/env bash
# The package lists of tools/packages.sh are read from debian/control by a small parser of their
# own; dpkg's parser of the same file must find the same build dependencies, for a plain build
# and for one without the tests (the nocheck profile), so that ./play, ./check and a package
# build never disagree on what building needs.
# Usage: package_lists.sh SOURCE_DIR
set -uo pipefail

source_dir=$1
fail() {
    echo "FAIL: $1"
    exit 1
}
perl -MDpkg::Deps -e 1 2>/dev/null || {
    echo "dpkg's Perl modules (dpkg-dev) are missing; skipped"
    exit 77
}

# shellcheck source=../../tools/packages.sh
source "$source_dir/tools/packages.sh" || fail "tools/packages.sh did not read debian/control"

# dpkg_build_depends PROFILE...: the Build-Depends a build with those profiles installs, on one
# line, sorted.
dpkg_build_depends() {
    perl -MDpkg::Control::Info -MDpkg::Deps -e '
        my ($control, @profiles) = @ARGV;
        my $source = Dpkg::Control::Info->new($control)->get_source;
        my $deps = deps_parse($source->{"Build-Depends"}, build_dep => 1, reduce_profiles => 1,
                              build_profiles => \@profiles);
        print map { ($_->can("get_deps") ? ($_->get_deps)[0] : $_)->{package} . "\n" }
            $deps->get_deps;' "$source_dir/debian/control" "$@" | sort | paste -sd ' '
}
# ours all|plain: what packages.sh reads, every build dependency or those without a profile.
ours() {
    korvalis_build_depends | awk -v which="$1" 'which == "all" || $2 == "" { print $1 }' |
        sort | paste -sd ' '
}
has() { [[ " $1 " == *" $2 "* ]]; }

for profiles in "all:" "plain:nocheck"; do
    profile=${profiles#*:}
    expected=$(dpkg_build_depends $profile)
    got=$(ours "${profiles%%:*}")
    [[ $got == "$expected" ]] ||
        fail "build profiles ${profile:-(none)}: packages.sh reads $got; dpkg reads $expected"
done
while read -r package profile; do
    if [[ $package == debhelper-compat ]]; then
        has "${TEST_PACKAGES[*]}" debhelper || fail "./check does not install debhelper"
    elif [[ -n $profile ]]; then
        has "${TEST_PACKAGES[*]}" "$package" || fail "./check does not install $package"
        ! has "${GAME_PACKAGES[*]}" "$package" || fail "./play installs $package, a test package"
    else
        has "${GAME_PACKAGES[*]}" "$package" || fail "./play does not install $package"
    fi
done < <(korvalis_build_depends)
echo "packages.sh and dpkg read the same build dependencies from debian/control"
