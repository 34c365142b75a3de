#!/usr/bin/env bash
# Usage: kalvo/bench/side_by_side.sh OTHER_TREE OTHER_BUILD [ROUNDS [FILTER]]
# Times Kalvo's windows (KalvoWindowBench.cpp) in this tree and in another one
# in the same run: the benchmark's source is compiled twice with the same
# compiler and flags, against each tree's Kalvo (its kalvo/ headers and the
# static libraries libkalvo_app.a, libkalvo_core.a and those of the shared
# plumbing its build has: this tree's from THIS_BUILD, default build/test,
# the other's from OTHER_BUILD, e.g. a RelWithDebInfo build of the main
# branch), so that only the windows differ, and the two binaries then take
# turns, ROUNDS times (default 5), each round five repetitions of each, so
# that both meet the same load on the machine. FILTER picks the benchmarks
# (a --benchmark_filter expression; default: every benchmark both binaries
# have).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
usage="usage: $0 OTHER_TREE OTHER_BUILD [ROUNDS [FILTER]]"
other_tree=$(cd "${1:?$usage}" && pwd)
other_build=$(cd "${2:?$usage}" && pwd)
rounds=${3:-5}
filter=${4:-.}
this_build=$(cd "${THIS_BUILD:-$here/build/test}" && pwd)
[ -f "$this_build/kalvo/app/libkalvo_app.a" ] || { echo "no $this_build/kalvo/app/libkalvo_app.a; build this tree first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# compile TREE BUILD OUTPUT: the benchmark against TREE's windows as BUILD has them.
compile() {
  local tree=$1 build=$2
  local libraries=("$build/kalvo/app/libkalvo_app.a" "$build/kalvo/core/libkalvo_core.a")
  local library
  for library in desktop/libdesktop_charts.a desktop/libdesktop_plumbing.a fileplumbing/libfile_plumbing.a; do
    [ -f "$build/$library" ] && libraries+=("$build/$library")
  done
  # The flags of a RelWithDebInfo build, as the libraries have; the Qt
  # modules and xcb that any version of the windows links.
  # shellcheck disable=SC2046
  g++ -std=c++20 -O2 -g -DNDEBUG -fPIC -DQT_NO_KEYWORDS -DQT_NO_CONTEXTLESS_CONNECT \
    -I"$tree/kalvo/app" -I"$tree/kalvo/core" -I"$tree/desktop" -I"$tree/fileplumbing" \
    $(pkg-config --cflags Qt6Widgets Qt6Test Qt6Charts Qt6Svg Qt6PrintSupport) \
    "$here/kalvo/bench/KalvoWindowBench.cpp" "${libraries[@]}" \
    $(pkg-config --libs Qt6Widgets Qt6Test Qt6Charts Qt6Svg Qt6PrintSupport xcb) -lbenchmark -lpthread -o "$3"
}
other_bench="$scratch/kalvo_window_bench_other"
this_bench="$scratch/kalvo_window_bench_this"
compile "$other_tree" "$other_build" "$other_bench"
compile "$here" "$this_build" "$this_bench"

export QT_QPA_PLATFORM=offscreen
# The benchmarks both binaries have and the filter picks.
names() { "$1" --benchmark_list_tests=true --benchmark_filter="$filter" 2>/dev/null; }
mapfile -t benchmarks < <(comm -12 <(names "$other_bench" | sort) <(names "$this_bench" | sort))
[ "${#benchmarks[@]}" -gt 0 ] || { echo "no benchmark that both builds have matches $filter" >&2; exit 1; }

declare -A times
for round in $(seq 1 "$rounds"); do
  for side in other this; do
    bench=$other_bench
    [ "$side" = this ] && bench=$this_bench
    for name in "${benchmarks[@]}"; do
      # The median line of the repetitions: "<name>_median <time> <unit> <cpu> <unit> ...".
      read -r time unit cpu cpu_unit < <("$bench" --benchmark_filter="^${name}\$" --benchmark_repetitions=5 \
        --benchmark_report_aggregates_only=true 2>/dev/null | grep '_median ' | awk '{print $2, $3, $4, $5}')
      echo "round $round $side $name: median $time $unit (CPU $cpu $cpu_unit)"
      times[$side $name]+="$time "
    done
  done
done
# median VALUES...: the middle one, or the mean of the middle two.
median() { printf '%s\n' "$@" | sort -g | awk '{v[NR]=$1} END {print (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2)}'; }
echo
printf '%-44s %12s %12s\n' "median of the rounds' medians (ms)" other this
for name in "${benchmarks[@]}"; do
  # shellcheck disable=SC2086
  printf '%-44s %12s %12s\n' "$name" "$(median ${times[other $name]})" "$(median ${times[this $name]})"
done
