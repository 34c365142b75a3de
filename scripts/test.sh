#!/usr/bin/env bash
# Usage: scripts/test.sh [--quick]
# Installs what is missing, then:
#   1. builds everything with warnings as errors and runs every test headless
#      (the offscreen platform), all but those labelled x11;
#   2. runs the x11 tests (window frames, places, activation, real key
#      presses) on a real X server (scripts/xsession.sh), once under its
#      window manager and once without one;
#   3. builds again with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build/asan) and runs every test there in the same two ways, failing
#      on any report;
#   4. builds the Debian packages (scripts/package.sh) and checks them
#      (packaging/tests/package_test.sh): file lists against the install
#      rules, lintian, and the programs run from a dpkg -x scratch root, Grevan
#      on a real X server; as the superuser also installed with apt and purged;
#   5. runs each libFuzzer target for a bounded time (scripts/fuzz.sh);
#   6. cross-builds both cores and their tests for Windows with mingw-w64 and
#      runs the tests under Wine (scripts/windows-cores.sh).
# --quick is the edit loop: step 1 only, without the set-up.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

$quick || "$here/scripts/setup.sh" test

export QT_QPA_PLATFORM=offscreen

echo "== build and test"
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON >/dev/null
cmake --build "$build" -j "$jobs"
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 600 -LE x11
if $quick; then
  echo "quick run: X server tests, sanitizers, packages, fuzzing and the Windows cores skipped"
  exit 0
fi

# x11_tests BUILD: the x11 tests of BUILD on a real X server, with its window
# manager and without one. One at a time: they share the keyboard focus. No
# test found is a failure, not a pass.
x11_tests() {
  local x11=(ctest --test-dir "$1" --output-on-failure -j 1 --timeout 600 -L x11 --no-tests=error)
  echo "-- on X under openbox"
  "$here/scripts/xsession.sh" "${x11[@]}"
  echo "-- on X without a window manager"
  "$here/scripts/xsession.sh" --no-window-manager "${x11[@]}"
}

echo "== tests on a real X server"
x11_tests "$build"

echo "== sanitizer build and test"
asan="$here/build/asan"
cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON \
  -DBUILD_BENCHMARKS=OFF >/dev/null
cmake --build "$asan" -j "$jobs"
(
  export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  ctest --test-dir "$asan" --output-on-failure -j "$jobs" --timeout 900 -LE x11
  # On X, Qt's platform brings in two libraries the sanitizers report on; the
  # suppressions name those two libraries only (see the files).
  export ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/scripts/asan-x11.supp"
  export LSAN_OPTIONS="suppressions=$here/scripts/lsan-x11.supp"
  x11_tests "$asan"
)

echo "== Debian packages"
JOBS=$jobs "$here/scripts/package.sh"
"$here/packaging/tests/package_test.sh" "$here/build/deb"

echo "== fuzzing"
"$here/scripts/fuzz.sh"

echo "== the cores on Windows (mingw-w64, Wine)"
JOBS=$jobs "$here/scripts/windows-cores.sh"
