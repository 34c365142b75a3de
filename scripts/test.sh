#!/usr/bin/env bash
# Usage: [JOBS=N] scripts/test.sh [--quick]   (JOBS: parallel builds and tests, default: every core)
# Installs what is missing, then runs these stages, one after the other:
#   format        every C++ source formatted as .clang-format says;
#   build         everything, warnings as errors (build/test);
#   offscreen     every test but those labelled x11, on Qt's offscreen platform;
#   x11 ...       the x11 tests (window frames, places, activation, real key
#                 presses) on a real X server (scripts/xsession.sh), under
#                 its window manager and without one, then in the sessions
#                 of today's desktops: beside a Wayland compositor, with
#                 qt6ct's large font in light and dark colours, at scale 2 on
#                 a 1920 x 1080 screen, at scales 1.5 and 2 on a small screen
#                 of 1366 x 768, and under hu_HU.UTF-8 and C;
#   asan ...      the same built again with AddressSanitizer and
#                 UndefinedBehaviorSanitizer (build/asan), failing on any report;
#   packages      the Debian packages built (scripts/package.sh) and checked
#                 (packaging/tests/package_test.sh);
#   fuzzing       each libFuzzer target for a bounded time (scripts/fuzz.sh);
#   windows       both cores and their tests cross-built with mingw-w64 and
#                 run under Wine, both programs built against Qt for mingw,
#                 laid out, zipped and packed in a setup program
#                 (scripts/windows.sh);
#   windows programs  the window tests, the setup program and both programs
#                 under Wine on an X server (scripts/windows-wine-test.sh).
# --quick is the edit loop: format, build and offscreen only, without the set-up.
#
# Each stage's whole output goes to build/logs/STAGE.log; the run prints each
# stage's name and time as it ends, the tests it skipped with their reasons,
# the log of a stage that fails, and one summary line per stage at the end.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}

quick=false
case "${1:-}" in
  "") ;;
  --quick) quick=true ;;
  *) echo "usage: $0 [--quick]" >&2; exit 2 ;;
esac

logs="$here/build/logs"
mkdir -p "$logs"
summary=()

# duration SECONDS: "1 min 05 s" or "42 s".
duration() {
  if [ "$1" -ge 60 ]; then printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); else printf '%d s' "$1"; fi
}

print_summary() {
  echo
  echo "== summary"
  printf '%s\n' "${summary[@]}"
}

# skipped_tests JUNIT: one line per skipped test of a ctest JUnit report, with
# the reason its GTEST_SKIP gave (the line after "Skipped" in its output).
skipped_tests() {
  [ -f "$1" ] || return 0
  awk '
    /<testcase / && /status="notrun"/ { match($0, /name="[^"]*"/); name = substr($0, RSTART + 6, RLENGTH - 7); inskip = 1; next }
    inskip && /: Skipped$/ { getline reason; printf "   skipped %s: %s\n", name, reason; inskip = 0; next }
    /<\/testcase>/ { if (inskip) printf "   skipped %s (no reason given)\n", name; inskip = 0 }
  ' "$1"
}

# stage NAME COMMAND...: runs the command with its output in the stage's log.
# (Inside the command set -e does not hold, so compound steps chain with &&.)
# A ctest command may write its JUnit report to $junit, which the stage reads
# for the tests that skipped.
stage() {
  local name=$1
  shift
  local slug=${name// /-}
  local log="$logs/$slug.log"
  export junit="$logs/$slug.junit.xml"
  rm -f "$junit"
  local start=$SECONDS status=0
  "$@" >"$log" 2>&1 || status=$?
  local took
  took=$(duration $((SECONDS - start)))
  local skips
  skips=$(skipped_tests "$junit")
  if [ "$status" -eq 0 ]; then
    echo "== $name: passed in $took"
    [ -z "$skips" ] || echo "$skips"
    summary+=("$(printf '%-28s passed  %s' "$name" "$took")")
  else
    echo "== $name: FAILED (exit $status) in $took; its log ($log), without the lines of tests that passed:"
    grep -v -E '^ +Start +[0-9]+: |Test +#[0-9]+: .* Passed +[0-9.]+ sec$' "$log" || true
    summary+=("$(printf '%-28s FAILED  %s  (%s)' "$name" "$took" "$log")")
    print_summary
    exit "$status"
  fi
}

# ctest_run DIR ARGS...: ctest in DIR with the stage's JUnit report. Exported,
# so that scripts/xsession.sh can run it on its X server.
ctest_run() {
  local dir=$1
  shift
  ctest --test-dir "$dir" --output-on-failure --output-junit "$junit" "$@"
}
export -f ctest_run

if ! $quick; then
  stage "set-up" "$here/scripts/setup.sh" test
fi

export QT_QPA_PLATFORM=offscreen
build="$here/build/test"

configure_and_build() {
  cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON &&
    cmake --build "$build" -j "$jobs"
}

stage "format" "$here/scripts/format.sh" --check
stage "build" configure_and_build
stage "offscreen" ctest_run "$build" -j "$jobs" --timeout 600 -LE x11
if $quick; then
  print_summary
  echo "quick run: X server tests, sanitizers, packages, fuzzing and the Windows programs skipped"
  exit 0
fi

# The x11 tests run one at a time: they share the keyboard focus. No test
# found is a failure, not a pass. A test's labels say in which sessions it
# runs: x11 in the two plain ones, and one label for each session of today's
# desktops (a test that needs X only in such a session carries only its
# label).
x11_tests() { echo -j 1 --timeout 600 -L "^$1\$" --no-tests=error; }
read -ra x11_args <<<"$(x11_tests x11)"
stage "x11 openbox" "$here/scripts/xsession.sh" ctest_run "$build" "${x11_args[@]}"
stage "x11 bare server" "$here/scripts/xsession.sh" --no-window-manager ctest_run "$build" "${x11_args[@]}"
x11_session() {
  local label=$1
  shift
  local args
  read -ra args <<<"$(x11_tests "$label")"
  "$here/scripts/xsession.sh" "$@" ctest_run "$build" "${args[@]}"
}
stage "x11 wayland session" x11_session x11-wayland --wayland
stage "x11 qt6ct light" x11_session x11-theme --qt6ct light
stage "x11 qt6ct dark" x11_session x11-theme --qt6ct dark
stage "x11 scale 2" x11_session x11-scale --screen 1920x1080 --scale 2
stage "x11 small screen 1.5" x11_session x11-small-screen --screen 1366x768 --scale 1.5
stage "x11 small screen 2" x11_session x11-small-screen --screen 1366x768 --scale 2
stage "x11 hu_HU" x11_session x11-locale --locale hu_HU.UTF-8
stage "x11 C locale" x11_session x11-locale --locale C

asan="$here/build/asan"
asan_build() {
  cmake -S "$here" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWARNINGS_AS_ERRORS=ON -DSANITIZE=ON \
    -DBUILD_BENCHMARKS=OFF &&
    cmake --build "$asan" -j "$jobs"
}
stage "asan build" asan_build
export ASAN_OPTIONS=abort_on_error=1:detect_stack_use_after_return=1:strict_string_checks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
stage "asan offscreen" ctest_run "$asan" -j "$jobs" --timeout 900 -LE x11
# On X, Qt's platform brings in two libraries the sanitizers report on; the
# suppressions name those two libraries only (see the files).
asan_on_x() {
  ASAN_OPTIONS="$ASAN_OPTIONS:suppressions=$here/scripts/asan-x11.supp" \
    LSAN_OPTIONS="suppressions=$here/scripts/lsan-x11.supp" "$@"
}
stage "asan x11 openbox" asan_on_x "$here/scripts/xsession.sh" ctest_run "$asan" "${x11_args[@]}"
stage "asan x11 bare server" asan_on_x "$here/scripts/xsession.sh" --no-window-manager \
  ctest_run "$asan" "${x11_args[@]}"
unset ASAN_OPTIONS UBSAN_OPTIONS

packages() {
  JOBS=$jobs "$here/scripts/package.sh" &&
    "$here/packaging/tests/package_test.sh" "$here/build/deb"
}
stage "packages" packages
stage "fuzzing" "$here/scripts/fuzz.sh"
stage "windows" env JOBS="$jobs" "$here/scripts/windows.sh"
stage "windows programs" "$here/scripts/xsession.sh" "$here/scripts/windows-wine-test.sh"

print_summary
