#!/bin/bash
# Fails when a module of the given folder includes, directly or through other modules, a module
# that includes it; a module is a .h/.cpp pair, so the circle is told by module names.
set -euo pipefail
dir=$1
for file in "$dir"/*.h "$dir"/*.cpp; do
    module=$(basename "${file%.*}")
    echo "$module $module"
    { grep -o '^#include "[A-Za-z0-9_]*\.h"' "$file" || true; } | sed 's/^#include "\(.*\)\.h"$/\1/' |
        while read -r used; do
            if [ -f "$dir/$used.h" ] && [ "$used" != "$module" ]; then echo "$used $module"; fi
        done
done | tsort >/dev/null
