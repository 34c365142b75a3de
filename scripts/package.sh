#!/usr/bin/env bash
# Usage: scripts/package.sh
# Builds the Debian packages of both programs from their install rules with
# CPack's DEB generator: build/deb/packages/kalvo_<version>_<arch>.deb and
# grevan_<version>_<arch>.deb. Built as Debian builds its own packages: with
# the compiler and linker flags of dpkg-buildflags (hardening included), with
# warnings as errors, stripped; the library dependencies come from
# dpkg-shlibdeps. Installs what is missing first (scripts/setup.sh test).
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
jobs=${JOBS:-8}

"$here/scripts/setup.sh" test

build="$here/build/deb"
cd "$here"
# All of Debian's hardening, bindnow included.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWARNINGS_AS_ERRORS=ON \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=OFF \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" >/dev/null
cmake --build "$build" -j "$jobs"

rm -rf "$build/packages"
(cd "$build" && cpack -G DEB -B "$build/packages" >/dev/null)
ls "$build"/packages/*.deb
