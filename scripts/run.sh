#!/usr/bin/env bash
# Usage: scripts/run.sh kalvo|grevan
# Installs what building and running needs, if anything is missing, builds the
# program alone and starts it in its working folder run/<program>/ the way its
# menu entry starts it once installed ("<program> --folder"): the program makes
# the folder and copies a default data file there only when the folder has
# none of that name, so what the user edited there is kept from one start to
# the next.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  kalvo|grevan) ;;
  *) echo "usage: $0 kalvo|grevan" >&2; exit 2 ;;
esac

"$here/scripts/setup.sh" run
build="$here/build/release"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DBUILD_BENCHMARKS=OFF -DBUILD_FUZZERS=OFF >/dev/null
cmake --build "$build" --target "$program"

# The build tree has the installed layout the program relies on: the
# defaults in build/release/share/<program>/, beside the program's folder.
exec "$build/$program/$program" --folder "$here/run/$program"
