#!/usr/bin/env bash
# Installs what is missing, then:
#   1. builds everything with warnings as errors and runs every test headless;
#   2. builds again with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build/asan) and runs every test there, failing on any report;
#   3. runs each libFuzzer target for a bounded time (scripts/fuzz.sh).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

"$here/scripts/setup.sh"

export QT_QPA_PLATFORM=offscreen

echo "== build and test"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600

echo "== sanitizer build and test"
asan="$here/build/asan"
cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON \
  -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan" -j "$jobs"
(
  export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 900
)

echo "== fuzzing"
"$here/scripts/fuzz.sh"
