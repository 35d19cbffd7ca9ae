#!/usr/bin/env bash
# Builds the benchmarks in release mode (in build-bench/, apart from ./check's build/), runs them
# from the game directory, prints a table and writes build/bench.json. (The benchmarks' sources
# live in bench/, hence the name of this script.)
#   ./bench.sh                         every benchmark, 5 repetitions, medians
#   ./bench.sh --benchmark_filter=...  extra arguments go to the benchmark executable
# Figures (see bench/CMakeLists.txt for the naming): NAME/literal with NAME/ours gives the ratio
# NAME, NAME_ms gives its median in milliseconds; every median also lands under "benchmarks_ms".
# A filtered run updates only the figures it measured.
set -euo pipefail
cd "$(dirname "$0")"
ROOT=$(pwd)
BUILD_DIR=$ROOT/build-bench
RAW=$BUILD_DIR/bench-raw.json
OUT=$ROOT/build/bench.json

say() { echo "== bench: $*" >&2; }

if command -v dpkg-query >/dev/null &&
    ! dpkg-query -W -f='${Status}' libbenchmark-dev 2>/dev/null | grep -q 'install ok installed'; then
    say "libbenchmark-dev is missing; ./check packages installs it"
    exit 1
fi

say "building (Release) in $BUILD_DIR"
cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$BUILD_DIR" --target korvalis_bench

say "running"
(cd "$BUILD_DIR/game" &&
    "$BUILD_DIR/bench/korvalis_bench" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true --benchmark_out="$RAW" \
        --benchmark_out_format=json "$@" >/dev/null)

mkdir -p "$(dirname "$OUT")"
python3 - "$RAW" "$OUT" <<'PY'
import json
import sys

raw_path, out_path = sys.argv[1], sys.argv[2]
to_ms = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}
medians, singles = {}, {}
for run in json.load(open(raw_path))["benchmarks"]:
    name = run.get("run_name", run["name"])
    ms = run["real_time"] * to_ms[run["time_unit"]]
    if run.get("run_type") == "aggregate":
        if run.get("aggregate_name") == "median":
            medians[name] = ms
    else:
        singles[name] = ms
for name, ms in singles.items():  # a single repetition has no aggregates
    medians.setdefault(name, ms)

# A filtered run updates its own figures and keeps the others'.
try:
    with open(out_path) as old:
        figures = json.load(old)
except (OSError, ValueError):
    figures = {}
previous = figures.pop("benchmarks_ms", {})
previous.update({name: round(ms, 4) for name, ms in medians.items()})
for name, ms in sorted(medians.items()):
    if name.endswith("/literal") and name[: -len("/literal")] + "/ours" in medians:
        key = name[: -len("/literal")]
        figures[key] = round(ms / medians[key + "/ours"], 1)
    elif name.endswith("_ms"):
        figures[name] = round(ms, 3)
figures["benchmarks_ms"] = dict(sorted(previous.items()))
with open(out_path, "w") as out:
    json.dump(figures, out, indent=2)
    out.write("\n")

print(f"{'benchmark':<28}{'median ms':>14}")
for name, ms in sorted(medians.items()):
    print(f"{name:<28}{ms:>14.4f}")
print()
print(f"{'figure':<28}{'value':>14}")
for key, value in figures.items():
    if key != "benchmarks_ms":
        print(f"{key:<28}{value:>14}")
print(f"\nwritten to {out_path}")
PY
