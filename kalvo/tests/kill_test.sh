#!/usr/bin/env bash
# Usage: kill_test.sh PROBE CALL FOLDER TARGET    (CALL: pwrite64 ftruncate fsync rename;
#                                                 FOLDER: normal refusing; TARGET: distribution picture)
#        kill_test.sh PROBE links
#        kill_test.sh PROBE journals
# For every k up to the number of CALLs a replacement makes, a run of PROBE
# killed (SIGKILL, by strace) before its k-th CALL, then a start, then every
# target holds exactly its old or its new content and nothing else is left
# in the folder or the journal folder. "refusing" is a folder that refuses
# new files (0555, the files 0666) with the run as another user (uid 65534),
# which needs the superuser. "links": a link another user plants in a sticky
# folder is refused with "Access denied" and its victim kept; a user's own
# link in their own folder is written through. "journals": a journal that is
# torn, altered or of a file since replaced is dropped at the start without
# a write; a whole one mends its file. Exit 77: skipped.
set -euo pipefail
probe=$1 mode=$2
skip() { echo "skipped: $*"; exit 77; }
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v strace >/dev/null || skip "strace is missing"
# LeakSanitizer cannot run under ptrace; the sanitizer build's other checks stay.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
chmod 0755 "$scratch"

# as_runner COMMAND...: as the user of the run (65534 in a refusing folder).
runner=self
as_runner() {
  if [ "$runner" = self ]; then env XDG_RUNTIME_DIR="$scratch/runtime" "$@"; else
    setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_RUNTIME_DIR="$scratch/runtime" "$@"
  fi
}

if [ "$mode" = links ]; then
  [ "$(id -u)" -eq 0 ] || skip "planting a link as another user needs the superuser"
  command -v setpriv >/dev/null || skip "setpriv is missing"
  shared=$scratch/shared
  mkdir -m 1777 "$shared"
  printf 'the victim\n' >"$scratch/victim"
  setpriv --reuid=65534 --regid=65534 --clear-groups ln -s "$scratch/victim" "$shared/Eloszlas.1"
  out=$("$probe" order 1 "$shared" || true)
  [ "$out" = "Access denied" ] || fail "another user's link in a sticky folder: \"$out\", not Access denied"
  [ "$(cat "$scratch/victim")" = "the victim" ] || fail "the victim was written through the planted link"
  [ -L "$shared/Eloszlas.1" ] || fail "the planted link was replaced"
  [ ! -e "$shared/Gyakorisag.1" ] || fail "the other file of the order was written"
  echo "planted link of another user refused, victim kept"
  # The user's own link in a sticky folder, and in their own folder.
  for folder in "$shared" "$scratch/own"; do
    mkdir -p "$folder"
    rm -f "$folder/Eloszlas.1" "$folder/Gyakorisag.1"
    printf 'old\r\n' >"$scratch/mine"
    ln -s "$scratch/mine" "$folder/Eloszlas.1"
    "$probe" order 1 "$folder" >/dev/null || fail "the user's own link in $folder was refused"
    [ "$(cat "$scratch/mine")" = $'1.00000000\r' ] || fail "the user's own link in $folder was not written through"
    [ -L "$folder/Eloszlas.1" ] || fail "the user's own link in $folder was replaced"
  done
  echo "the user's own links written through"
  exit 0
fi

if [ "$mode" = journals ]; then
  [ "$(id -u)" -eq 0 ] || skip "a run as another user needs the superuser"
  command -v setpriv >/dev/null || skip "setpriv is missing"
  set -- "$probe" ftruncate refusing distribution journals
fi
call=$2 place=$3 kind=$4 journals=${5:-}
folder=$scratch/folder
if [ "$place" = refusing ]; then
  [ "$(id -u)" -eq 0 ] || skip "a run as another user needs the superuser"
  command -v setpriv >/dev/null || skip "setpriv is missing"
  runner=other
fi
# The old contents are longer than the new, so that a rewrite cut before
# its cut to size would show.
if [ "$kind" = distribution ]; then
  names=(Eloszlas.3 Gyakorisag.3)
  run=(order 3 "$folder")
  "$probe" order 3 "$scratch" >/dev/null
  mv "$scratch/Eloszlas.3" "$scratch/new.0"
  mv "$scratch/Gyakorisag.3" "$scratch/new.1"
  head -c 3000 /dev/urandom | od -An -tx1 >"$scratch/old.0"
  head -c 2000 /dev/urandom | od -An -tx1 >"$scratch/old.1"
else
  names=(Grafikon.10.png)
  head -c 4000 /dev/urandom >"$scratch/new.0"
  head -c 40000 /dev/urandom >"$scratch/old.0"
  run=(file "$folder/Grafikon.10.png" "$scratch/new.0")
fi
chmod -R a+rX "$scratch"

setup() {
  chmod -f 0755 "$folder" || true
  rm -rf "$folder" "$scratch/runtime"
  mkdir -m 0755 "$folder"
  mkdir -m 0700 "$scratch/runtime"
  for i in "${!names[@]}"; do cp "$scratch/old.$i" "$folder/${names[$i]}"; done
  if [ "$runner" != self ]; then
    chmod 0666 "$folder"/*
    chmod 0555 "$folder"
    chown 65534:65534 "$scratch/runtime"
  fi
}

# check K [states]: every target old or new, and (without "states") nothing
# else left in the folder or the journal folder; prints each target's state.
check() {
  local i state
  for i in "${!names[@]}"; do
    if cmp -s "$folder/${names[$i]}" "$scratch/new.$i"; then state=new
    elif cmp -s "$folder/${names[$i]}" "$scratch/old.$i"; then state=old
    else fail "kill before $call #$1: ${names[$i]} is neither old nor new ($(stat -c %s "$folder/${names[$i]}") bytes)"
    fi
    printf '%s ' "$state"
  done
  [ "${2:-}" != states ] || return 0
  printf '| '
  local left
  left=$(ls -A "$folder" | LC_ALL=C sort | tr '\n' ' ')
  [ "$left" = "$(printf '%s\n' "${names[@]}" | LC_ALL=C sort | tr '\n' ' ')" ] ||
    fail "kill before $call #$1: the folder holds $left"
  [ -z "$(ls -A "$scratch/runtime/kalvo" 2>/dev/null)" ] || fail "kill before $call #$1: a journal was left"
}

# How many CALLs an uninterrupted run makes.
setup
strace -f -qq -o "$scratch/trace" -e trace="$call" env XDG_RUNTIME_DIR="$scratch/runtime" \
  bash -c "$(declare -f as_runner); runner=$runner scratch='$scratch'; as_runner \"\$@\"" _ "$probe" "${run[@]}" \
  >/dev/null || fail "the run without a kill failed"
calls=$(grep -c "$call(" "$scratch/trace" || true)
check 0 >/dev/null
echo "$call: $calls calls in a $place folder for the $kind files"
[ "$calls" -gt 0 ] || { echo "no $call to kill before"; exit 0; }

if [ -n "$journals" ]; then
  # A journal left by a kill before the cut to size, then spoilt three
  # ways: each is dropped at the start and nothing is written.
  kill_before_cut() {
    setup
    strace -f -qq -o /dev/null -e inject=ftruncate:signal=KILL:when=1 \
      setpriv --reuid=65534 --regid=65534 --clear-groups env XDG_RUNTIME_DIR="$scratch/runtime" \
      "$probe" "${run[@]}" >/dev/null 2>&1 || true
    journal=$(ls "$scratch"/runtime/kalvo/*.journal)
  }
  for spoil in torn flipped file-replaced; do
    kill_before_cut
    case $spoil in
    torn) truncate -s -1 "$journal" ;;
    flipped) printf 'X' | dd of="$journal" bs=1 seek=$(($(stat -c %s "$journal") - 3)) conv=notrunc status=none ;;
    file-replaced)
      chmod 0755 "$folder"
      cp "$folder/Eloszlas.3" "$scratch/moved" && rm "$folder/Eloszlas.3" && cp "$scratch/moved" "$folder/Eloszlas.3"
      chmod 0666 "$folder/Eloszlas.3" && chmod 0555 "$folder"
      ;;
    esac
    cp "$folder/Eloszlas.3" "$scratch/before"
    as_runner "$probe" start "$folder" >/dev/null
    cmp -s "$folder/Eloszlas.3" "$scratch/before" || fail "journal $spoil: written over Eloszlas.3"
    [ -z "$(ls -A "$scratch/runtime/kalvo")" ] || fail "journal $spoil: kept"
    echo "journal $spoil: dropped without touching the file"
  done
  # And a whole one mends the file that the kill left new text and old tail.
  kill_before_cut
  cmp -s "$folder/Eloszlas.3" "$scratch/new.0" && fail "the kill left no mixed file to mend"
  as_runner "$probe" start "$folder" >/dev/null
  cmp -s "$folder/Eloszlas.3" "$scratch/new.0" || fail "the whole journal did not mend Eloszlas.3"
  echo "a whole journal mends the file at the next start"
  exit 0
fi

declare -A seen=()
for k in $(seq 1 "$calls"); do
  result=
  setup
  status=0
  strace -f -qq -o /dev/null -e trace="$call" -e inject="$call":signal=KILL:when="$k" \
    env XDG_RUNTIME_DIR="$scratch/runtime" \
    bash -c "$(declare -f as_runner); runner=$runner scratch='$scratch'; as_runner \"\$@\"" _ "$probe" "${run[@]}" \
    >/dev/null 2>&1 || status=$?
  [ "$status" -ne 0 ] || fail "the run was not killed before $call #$k"
  as_runner "$probe" start "$folder" >/dev/null || fail "the start after a kill before $call #$k failed"
  if [ "$kind" = picture ]; then
    # A picture's leftover goes with the next save into its folder.
    result=$(check "$k" states)
    as_runner "$probe" file "$folder/Grafikon.10.png" "$scratch/new.0" >/dev/null ||
      fail "the next save after a kill before $call #$k failed"
  fi
  result=${result:-}$(check "$k")
  seen[$result]=$((${seen[$result]:-0} + 1))
done
for result in "${!seen[@]}"; do echo "  ${seen[$result]} kills left: $result"; done
echo "all $calls kills before $call left every file old or new"
