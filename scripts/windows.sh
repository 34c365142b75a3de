#!/usr/bin/env bash
# Usage: scripts/windows.sh
# Both programs as Windows programs, cross-built with Debian's mingw-w64 and
# the toolchain file cmake/mingw-w64-x86_64.cmake, in build/windows/:
# - the cores with every core test (windows switched off, linked -static,
#   GoogleTest cross-built from /usr/src/googletest), run with ctest under
#   Wine's 64-bit loader in a fresh WINEPREFIX without a display; a small
#   tmpfs is mounted for the full-disk test (KALVO_TEST_SMALL_DISK), which
#   needs the superuser (or sudo); a failed or skipped test fails the script;
# - both programs against Qt for mingw: QT_MINGW_PREFIX names one, else the
#   archive ../shared/qt-mingw/qt-6.4.2-mingw64.tar.zst beside the project
#   (or QT_MINGW_ARCHIVE) is checked by its SHA-256 and unpacked once;
# - a folder per program as a deployment has it (deploy/Kalvo, deploy/Grevan:
#   bin/ with the program, the DLLs it needs, its plugins and qt.conf;
#   translations/; share/<program>/ with its default files), a portable
#   KalvoGrevan-<version>-portable.zip of them, and the setup program
#   KalvoGrevan-<version>-setup.exe (Debian's nsis).
# scripts/windows-wine-test.sh then runs the programs and their window tests
# under Wine on X (the test command's stage "windows programs"). The
# packages come from scripts/packages/test.txt (scripts/setup.sh test).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-$(nproc)}
out="$here/build/windows"
wine=/usr/lib/wine/wine64
started=$(date +%s)
qt_sha256=ea9af670d9c9875d1d99d160d1d1ad590ff4c10d1136543d45677a06bf30e2a7

fail() { echo "windows: $*" >&2; exit 1; }
as_root() {
  if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}
need() { command -v "$1" >/dev/null || fail "$1 is missing (Debian package $2; scripts/setup.sh test installs it)"; }

need x86_64-w64-mingw32-g++-posix g++-mingw-w64-x86-64-posix
need makensis nsis
need zip zip
need icotool icoutils
[ -x "$wine" ] || fail "$wine is missing (Debian packages wine and wine64; scripts/setup.sh test installs them)"
[ -f /usr/src/googletest/CMakeLists.txt ] ||
  fail "/usr/src/googletest is missing (Debian package googletest; scripts/setup.sh test installs it)"
mkdir -p "$out"
toolchain="$here/cmake/mingw-w64-x86_64.cmake"
version=$(sed -n 's/^project(KalvoGrevan VERSION \([0-9.]*\).*/\1/p' "$here/CMakeLists.txt")
[ -n "$version" ] || fail "no version in CMakeLists.txt"

# Qt for mingw: named, or unpacked once from the checked archive.
if [ -n "${QT_MINGW_PREFIX:-}" ]; then
  qt=$QT_MINGW_PREFIX
else
  archive=${QT_MINGW_ARCHIVE:-$here/../shared/qt-mingw/qt-6.4.2-mingw64.tar.zst}
  [ -f "$archive" ] || fail "no Qt for mingw: $archive is missing (or name one in QT_MINGW_PREFIX)"
  qt="$out/qt-6.4.2-mingw64"
  if [ "$(cat "$out/qt.sha256" 2>/dev/null)" != "$qt_sha256" ] || [ ! -d "$qt" ]; then
    echo "-- checking and unpacking $archive"
    echo "$qt_sha256  $archive" | sha256sum --quiet -c - || fail "$archive is not the Qt it should be (SHA-256)"
    rm -rf "$qt" "$out/qt.sha256"
    tar -C "$out" --zstd -xf "$archive"
    echo "$qt_sha256" >"$out/qt.sha256"
  fi
fi
[ -f "$qt/lib/cmake/Qt6/Qt6Config.cmake" ] || fail "$qt holds no Qt 6 (lib/cmake/Qt6)"

# Header-only Boost: only its boost/ folder on the include path, never the
# whole of /usr/include, whose C library headers are Linux's; named both to
# the compiler and to CMake's FindBoost, for whichever way a target asks.
boost_include="$out/boost-include"
mkdir -p "$boost_include"
if [ -d /usr/include/boost ]; then ln -sfn /usr/include/boost "$boost_include/boost"; fi

echo "-- GoogleTest for Windows"
cmake -S /usr/src/googletest -B "$out/googletest-build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$out/googletest" >/dev/null
cmake --build "$out/googletest-build" -j "$jobs"
cmake --install "$out/googletest-build" >/dev/null

# GCC 12 warns of an overlap in std::string's inlined copies that cannot
# happen (its -Wrestrict false positive at -O2 and above, GCC bug 105329).
cxx_flags="-Wno-restrict -isystem $boost_include"
boost_args=(-DKALVO_BOOST_INCLUDE_DIR="$boost_include" -DBoost_INCLUDE_DIR="$boost_include" -DBoost_NO_BOOST_CMAKE=ON
  -DBoost_NO_SYSTEM_PATHS=ON)

echo "-- both cores and their tests for Windows"
cmake --no-warn-unused-cli -S "$here" -B "$out/cores" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="$cxx_flags" "${boost_args[@]}" \
  -DBUILD_APPS=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=OFF \
  -DGTest_DIR="$out/googletest/lib/cmake/GTest" \
  -DCMAKE_CROSSCOMPILING_EMULATOR="$wine" \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
cmake --build "$out/cores" -j "$jobs"

# The programs and their window tests link Qt's DLLs, so they take MinGW's
# runtime as DLLs too (one C++ runtime in the process), not -static; -O2, as
# GCC 12's -O3 warns of uninitialised strings in the tests' tables that are
# not.
echo "-- both programs for Windows against $qt"
cmake --no-warn-unused-cli -S "$here" -B "$out/programs" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_BUILD_TYPE=Release -DWARNINGS_AS_ERRORS=ON -DCMAKE_CXX_FLAGS="$cxx_flags" "${boost_args[@]}" \
  -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCMAKE_EXE_LINKER_FLAGS="" \
  -DBUILD_TESTING=ON -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=OFF -DGTest_DIR="$out/googletest/lib/cmake/GTest" \
  -DCMAKE_PREFIX_PATH="$qt" -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake \
  -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >/dev/null
# Only the programs and their window tests: the core tests are the cores
# build's.
cmake --build "$out/programs" -j "$jobs" --target kalvo grevan kalvo_gui_tests grevan_gui_tests

"$here/scripts/windows-deploy.sh" "$qt" "$out/programs" "$out/deploy"

echo "-- the portable .zip and the setup program"
rm -f "$out"/KalvoGrevan-*-portable.zip "$out"/KalvoGrevan-*-setup.exe
(cd "$out/deploy" && zip -qr9X "$out/KalvoGrevan-$version-portable.zip" Kalvo Grevan)
makensis -V2 -DVERSION="$version" -DSOURCE="$out/deploy" -DOUTFILE="$out/KalvoGrevan-$version-setup.exe" \
  "$here/packaging/windows/KalvoGrevan.nsi"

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

# silent_failures_only LOG: whether every test that failed in ctest's LOG
# (run with --output-on-failure) failed without printing a line.
silent_failures_only() {
  awk '
    /\*\*\*(Timeout|Exception)/ { real = 1 }
    /\*\*\*Failed/ { failed = 1; pending = 1; next }
    pending && /^[[:space:]]*$/ { next }
    pending && /^ *[0-9]+\/[0-9]+ Test +#|^ +Start +[0-9]+:|tests passed, / { pending = 0; next }
    pending { real = 1; pending = 0 }
    END { exit (real || !failed) ? 1 : 0 }
  ' "$1"
}

echo "-- the core tests under Wine"
log="$out/ctest.log"
status=0
ctest --test-dir "$out/cores" --output-on-failure -j "$jobs" --timeout 300 --no-tests=error | tee "$log" ||
  status=$?
if [ "$status" -ne 0 ]; then
  # Now and then Wine fails to start a test's process at all: the test fails
  # at once having printed nothing. Only when every failure is of that kind
  # do the failed tests run once more; a test that printed anything fails
  # the stage.
  silent_failures_only "$log" || fail "core tests failed under Wine (see above)"
  echo "-- tests whose process Wine did not start, once more"
  ctest --test-dir "$out/cores" --output-on-failure --timeout 300 --rerun-failed | tee -a "$log" ||
    fail "core tests failed under Wine on their second run (see above)"
fi
# Every test left in the Windows build must run here: a skip is a failure.
if grep -q '(Skipped)' "$log"; then
  fail "tests were skipped under Wine (see above); the Windows stage runs every core test it builds"
fi
echo "windows: passed in $(($(date +%s) - started)) s"
