#!/usr/bin/env bash
# Usage: scripts/run.sh kalvo|grevan
# Installs what is missing, builds the program and starts it in its working
# folder (run/<program>/), which holds the program's default data files.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  kalvo) data=(kalvo/data/Tajekoztato.inf) ;;
  grevan) data=(grevan/data/gm1000.08) ;;
  *) echo "usage: $0 kalvo|grevan" >&2; exit 2 ;;
esac

"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$here/build/release" --target "$program"

workdir="$here/run/$program"
mkdir -p "$workdir"
for f in "${data[@]}"; do
  cp "$here/$f" "$workdir/"
done
cd "$workdir"
exec "$here/build/release/$program/$program"
