#!/usr/bin/env bash
# Usage: grevan/bench/side_by_side.sh [--rounds N] [--cpu C] NAME=TREE [NAME=TREE ...]
# Times Grevan's load and walk in this tree and in other trees (other
# checkouts of the project, e.g. `git worktree add /tmp/base <commit>`) in
# the same run. grevan/bench/LoadTimes.cpp of this tree is compiled against
# each tree's grevan/core sources (every .cpp there but the Windows one) with
# the same compiler and flags (those of a RelWithDebInfo build); the builds
# then take turns, N rounds (default 5), on each of:
#   default  the shipped graph, grevan/data/gm1000.08 (5 loads a round);
#   mixed    20 MB of short triples, each thousand of them followed by 40 000
#            blanks of every kind (3 loads a round);
#   blanks   1 GB of blanks of every kind (1 load a round);
#   walk     the walk on the shipped graph (200 walks a round).
# The inputs are written to a scratch folder under ${TMPDIR:-/tmp} (about
# 1 GB) and removed at the end. With --cpu C every timed run is pinned to
# processor C (taskset), which steadies the figures on a busy machine.
# Prints, per input and build, the fastest and the median of all its
# timings, in milliseconds.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
usage="usage: $0 [--rounds N] [--cpu C] NAME=TREE [NAME=TREE ...]"
rounds=5
pin=()
while [[ "${1:-}" == --* ]]; do
  case "$1" in
    --rounds) rounds=${2:?$usage} ;;
    --cpu) pin=(taskset -c "${2:?$usage}") ;;
    *) echo "$usage" >&2; exit 2 ;;
  esac
  shift 2
done
names=(this)
trees=("$here")
for arg in "$@"; do
  [[ "$arg" == *=* ]] || { echo "$usage" >&2; exit 2; }
  names+=("${arg%%=*}")
  trees+=("$(cd "${arg#*=}" && pwd)")
done

scratch=$(mktemp -d "${TMPDIR:-/tmp}/grevan-side-by-side.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

for i in "${!names[@]}"; do
  core="${trees[$i]}/grevan/core"
  sources=()
  for source in "$core"/*.cpp; do
    [[ "$source" == *Windows.cpp ]] || sources+=("$source")
  done
  echo "building ${names[$i]} from $core" >&2
  g++ -std=c++20 -O2 -g -DNDEBUG -I"$core" "$here/grevan/bench/LoadTimes.cpp" "${sources[@]}" \
    -o "$scratch/times-${names[$i]}"
done

# One working folder per input, its gm1000.08 a link to the input.
first="$scratch/times-this"
mkdir "$scratch/default" "$scratch/mixed" "$scratch/blanks"
ln -s "$here/grevan/data/gm1000.08" "$scratch/default/gm1000.08"
"$first" mixed "$scratch/mixed.txt" $((20 * 1024 * 1024))
ln -s "$scratch/mixed.txt" "$scratch/mixed/gm1000.08"
"$first" blanks "$scratch/blanks.txt" $((1024 * 1024 * 1024))
ln -s "$scratch/blanks.txt" "$scratch/blanks/gm1000.08"

# input folder mode count
inputs=("default default load 5" "mixed mixed load 3" "blanks blanks load 1" "walk default walk 200")
for round in $(seq 1 "$rounds"); do
  echo "round $round of $rounds" >&2
  for input in "${inputs[@]}"; do
    read -r label folder mode count <<<"$input"
    for name in "${names[@]}"; do
      (cd "$scratch/$folder" && "${pin[@]}" "$scratch/times-$name" "$mode" "$count") >>"$scratch/$label-$name.ms"
    done
  done
done

printf '%-8s %-12s %12s %12s\n' input build "fastest ms" "median ms"
for input in "${inputs[@]}"; do
  read -r label _ <<<"$input"
  for name in "${names[@]}"; do
    sort -g "$scratch/$label-$name.ms" | awk -v input="$label" -v name="$name" \
      '{ v[NR] = $1 } END { printf "%-8s %-12s %12.3f %12.3f\n", input, name, v[1], (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'
  done
done
