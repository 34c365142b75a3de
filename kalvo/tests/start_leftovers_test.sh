#!/bin/sh
# Usage: start_leftovers_test.sh KALVO
# Kalvo started in a folder that holds temporaries a crash left behind
# removes those whose process is gone before it writes its first files, and
# keeps those of a running process and every other name.
set -eu
kalvo=$1
folder=$(mktemp -d)
pid=
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$folder"
}
trap cleanup EXIT
cd "$folder"

sh -c 'exit 0' &
gone=$!
wait "$gone"
running=$$
for name in ".Eloszlas.1.$gone-0.tmp" ".Gyakorisag.10.$gone-7.tmp" \
            ".Eloszlas.2.$running-0.tmp" ".Eloszlas.2.$gone-0.tmp.bak"; do
  printf 'left\r\n' > "$name"
done

QT_QPA_PLATFORM=offscreen "$kalvo" &
pid=$!
# The files of order 1 come with the first activation, after the removal.
tries=0
until [ -f Eloszlas.1 ] && [ -f Gyakorisag.1 ]; do
  tries=$((tries + 1))
  if [ "$tries" -gt 400 ]; then
    echo "Kalvo wrote no files of order 1 within 20 s" >&2
    exit 1
  fi
  sleep 0.05
done
kill "$pid"
wait "$pid" || true
pid=

expected=$(printf '%s\n' ".Eloszlas.2.$gone-0.tmp.bak" ".Eloszlas.2.$running-0.tmp" Eloszlas.1 Gyakorisag.1 | LC_ALL=C sort)
actual=$(ls -A | LC_ALL=C sort)
if [ "$actual" != "$expected" ]; then
  printf 'expected in the folder:\n%s\nfound:\n%s\n' "$expected" "$actual" >&2
  exit 1
fi
echo "leftovers of gone processes removed at start, the rest kept"
