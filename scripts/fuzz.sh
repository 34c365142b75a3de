#!/usr/bin/env bash
# Builds the libFuzzer targets with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time (FUZZ_SECONDS,
# default 60) starting from its seed corpus in the repository. The seeds run
# first, so every input kept there is also a regression case. New inputs go
# to a scratch corpus under the build folder, not into the repository.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
seconds=${FUZZ_SECONDS:-60}
build="$here/build/fuzz"

CC=clang CXX=clang++ cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DBUILD_FUZZERS=ON -DSANITIZE=ON -DBUILD_APPS=OFF -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF \
  -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "${JOBS:-$(nproc)}"

# target  binary-path  seed-corpus
targets=(
  "fuzz_order_text kalvo/fuzz/fuzz_order_text kalvo/fuzz/corpus/order_text"
  "fuzz_info_text kalvo/fuzz/fuzz_info_text kalvo/fuzz/corpus/info_text"
  "fuzz_graph_load grevan/fuzz/fuzz_graph_load grevan/fuzz/corpus/graph_load"
)

export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
for entry in "${targets[@]}"; do
  read -r name binary seeds <<<"$entry"
  scratch="$build/corpus/$name"
  artifacts="$build/artifacts/$name/"
  mkdir -p "$scratch" "$artifacts"
  echo "== $name: ${seconds}s"
  log="$build/$name.log"
  status=0
  "$build/$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
    -artifact_prefix="$artifacts" -print_final_stats=1 "$scratch" "$here/$seeds" >"$log" 2>&1 || status=$?
  grep -E '^(Done [0-9]+ runs|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
  if [ "$status" -ne 0 ]; then
    tail -n 40 "$log" >&2
    echo "$name failed (exit $status); inputs kept in $artifacts" >&2
    exit 1
  fi
  if [ -n "$(ls -A "$artifacts")" ]; then
    echo "$name found a failing input: $(ls "$artifacts")" >&2
    exit 1
  fi
done
echo "fuzzing: all targets ran clean"
