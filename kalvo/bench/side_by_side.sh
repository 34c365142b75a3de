#!/usr/bin/env bash
# Usage: kalvo/bench/side_by_side.sh OTHER_TREE OTHER_BUILD [ROUNDS]
# Times confirming order 10 through the windows (BM_ConfirmTenChartHidden of
# KalvoWindowBench.cpp) in this tree and in another one in the same run:
# the benchmark's source is compiled against the other tree's Kalvo (headers
# from OTHER_TREE/kalvo, libkalvo_app.a and libkalvo_core.a from its build
# folder OTHER_BUILD, e.g. a RelWithDebInfo build of the main branch), and
# the two binaries then take turns, ROUNDS times (default 5), each round five
# repetitions of each, so that both meet the same load on the machine.
# This tree's binary is taken from THIS_BUILD (default build/test).
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
other_tree=$(cd "${1:?usage: $0 OTHER_TREE OTHER_BUILD [ROUNDS]}" && pwd)
other_build=$(cd "${2:?usage: $0 OTHER_TREE OTHER_BUILD [ROUNDS]}" && pwd)
rounds=${3:-5}
this_bench=${THIS_BUILD:-$here/build/test}/kalvo/bench/kalvo_window_bench
[ -x "$this_bench" ] || { echo "no $this_bench; build this tree first" >&2; exit 1; }

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
other_bench="$scratch/kalvo_window_bench_other"
# The flags of a RelWithDebInfo build, as the other tree's libraries have.
# shellcheck disable=SC2046
g++ -std=c++20 -O2 -g -DNDEBUG -fPIC -DQT_NO_KEYWORDS -DQT_NO_CONTEXTLESS_CONNECT \
  -I"$other_tree/kalvo/app" -I"$other_tree/kalvo/core" $(pkg-config --cflags Qt6Widgets Qt6Test) \
  "$here/kalvo/bench/KalvoWindowBench.cpp" \
  "$other_build/kalvo/app/libkalvo_app.a" "$other_build/kalvo/core/libkalvo_core.a" \
  $(pkg-config --libs Qt6Widgets Qt6Test) -lbenchmark -lpthread -o "$other_bench"

export QT_QPA_PLATFORM=offscreen
# The median line of a run as "<time> <unit> <cpu> <unit>".
median() { grep '_median ' | awk '{print $2, $3, $4, $5}'; }
declare -A times
for round in $(seq 1 "$rounds"); do
  for side in other this; do
    bench=$other_bench
    [ "$side" = this ] && bench=$this_bench
    read -r time unit cpu cpu_unit < <("$bench" --benchmark_filter='^BM_ConfirmTenChartHidden$' \
      --benchmark_repetitions=5 --benchmark_report_aggregates_only=true 2>/dev/null | median)
    echo "round $round $side: median $time $unit (CPU $cpu $cpu_unit)"
    times[$side]+="$time "
  done
done
for side in other this; do
  # shellcheck disable=SC2086
  echo "$side: median of the rounds' medians $(printf '%s\n' ${times[$side]} | sort -g | awk '{v[NR]=$1} END {print (NR % 2 ? v[(NR+1)/2] : (v[NR/2] + v[NR/2+1]) / 2)}') ms"
done
