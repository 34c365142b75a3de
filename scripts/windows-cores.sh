#!/usr/bin/env bash
# Usage: scripts/windows-cores.sh
# The cores as Windows programs: cross-builds GoogleTest from Debian's
# sources (/usr/src/googletest) and both cores with every core test (the
# windows switched off, linked -static) with mingw-w64, using the toolchain
# file cmake/mingw-w64-x86_64.cmake, then runs the tests with ctest under
# Wine's 64-bit loader in a fresh WINEPREFIX, without a display. Tests are
# discovered when ctest runs. A small tmpfs is mounted for the full-disk test
# and named in KALVO_TEST_SMALL_DISK; mounting it needs the superuser (or
# sudo). Any failure fails the script, and so does a skipped test. The packages come from
# scripts/packages/test.txt (scripts/setup.sh test).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
out="$here/build/windows"
wine=/usr/lib/wine/wine64
started=$(date +%s)

fail() { echo "windows-cores: $*" >&2; exit 1; }
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

command -v x86_64-w64-mingw32-g++-posix >/dev/null ||
  fail "x86_64-w64-mingw32-g++-posix is missing (Debian package g++-mingw-w64-x86-64-posix; scripts/setup.sh test installs it)"
[ -x "$wine" ] || fail "$wine is missing (Debian packages wine and wine64; scripts/setup.sh test installs them)"
[ -f /usr/src/googletest/CMakeLists.txt ] ||
  fail "/usr/src/googletest is missing (Debian package googletest; scripts/setup.sh test installs it)"
mkdir -p "$out"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"

echo "-- GoogleTest for Windows"
cmake -S /usr/src/googletest -B "$out/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/googletest" >/dev/null
cmake --build "$out/googletest-build" -j "$jobs"
cmake --install "$out/googletest-build" >/dev/null

echo "-- both cores and their tests for Windows"
cmake -S "$here" -B "$out/cores" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON \
  -DBUILD_APPS=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=OFF \
  -DGTest_DIR="$out/googletest/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$out/cores" -j "$jobs"

# A fresh Wine, set up before the tests start so that they do not race to
# create it; no display, and Wine's own messages off.
export WINEPREFIX="$out/wine"
export WINEDEBUG=-all
unset DISPLAY WAYLAND_DISPLAY
rm -rf "$WINEPREFIX"
disk="$out/small-disk"
cleanup() {
  WINEPREFIX="$WINEPREFIX" wineserver -k 2>/dev/null || true
  if mountpoint -q "$disk"; then as_root umount "$disk"; fi
}
trap cleanup EXIT
echo "-- a fresh WINEPREFIX"
# 32-bit Wine is not installed; the set-up's note that it lacks
# syswow64\rundll32.exe is harmless for 64-bit programs.
# One Wine server for the whole run, kept until cleanup ends it, with Wine's
# own processes (started by wineboot) writing nowhere: else the first tests,
# started at once, race to start a server, and one that loses fails without
# a word; and Wine's processes started by a test would hold ctest's output.
mkdir -p "$WINEPREFIX"
wineserver -p >/dev/null 2>&1 || fail "could not start a Wine server for $WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot could not set up $WINEPREFIX"

mkdir -p "$disk"
if mountpoint -q "$disk"; then as_root umount "$disk"; fi
as_root mount -t tmpfs -o size=256k,mode=1777 tmpfs "$disk" ||
  fail "cannot mount the small tmpfs for the full-disk test at $disk (needs the superuser)"
export KALVO_TEST_SMALL_DISK="$disk"

echo "-- the core tests under Wine"
log="$out/ctest.log"
ctest --test-dir "$out/cores" --output-on-failure -j "$jobs" --timeout 300 --no-tests=error | tee "$log"
# Every test left in the Windows build must run here: a skip is a failure.
if grep -q '(Skipped)' "$log"; then
  fail "tests were skipped under Wine (see above); the Windows stage runs every core test it builds"
fi
echo "windows-cores: passed in $(( $(date +%s) - started )) s"
