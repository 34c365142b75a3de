# Sourced by the launcher and package tests: a scratch folder removed at exit,
# fail, and starting a launcher with the checks that it became the program in
# the expected working folder.
scratch=$(mktemp -d)
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# launch EXPECTED_FOLDER PROGRAM_BINARY COMMAND...: runs COMMAND (a launcher)
# in the background, waits until it has exec'd PROGRAM_BINARY, checks that
# the program's working folder is EXPECTED_FOLDER and, for Kalvo, that its
# start-up wrote order 1's files there; then ends the program.
launch() {
  local expected=$1 binary program state cwd i status
  binary=$(readlink -f "$2")
  program=$(basename "$binary")
  shift 2
  "$@" >"$scratch/launch.log" 2>&1 &
  pid=$!
  for i in $(seq 1 200); do
    [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$binary" ] && break
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || state=Z
    if [ "$state" = Z ] || [ -z "$state" ]; then
      wait "$pid" && status=0 || status=$?
      pid=""
      fail "the launcher ended (status $status) without starting $program: $(cat "$scratch/launch.log")"
    fi
    sleep 0.05
  done
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$binary" ] || fail "$program did not start within 10 s"
  cwd=$(readlink "/proc/$pid/cwd")
  [ "$cwd" = "$(readlink -f "$expected")" ] || fail "$program runs in $cwd, expected $expected"
  if [ "$program" = kalvo ]; then
    for i in $(seq 1 200); do
      [ -s "$expected/Eloszlas.1" ] && [ -s "$expected/Gyakorisag.1" ] && break
      sleep 0.05
    done
    [ -s "$expected/Eloszlas.1" ] && [ -s "$expected/Gyakorisag.1" ] \
      || fail "kalvo wrote no Eloszlas.1 and Gyakorisag.1 in $expected"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# expect_refusal MESSAGE COMMAND...: COMMAND must fail, saying MESSAGE.
expect_refusal() {
  local message=$1 status
  shift
  "$@" >"$scratch/refusal.log" 2>&1 && status=0 || status=$?
  [ "$status" -ne 0 ] || fail "the launcher accepted what it should refuse: $*"
  grep -qF "$message" "$scratch/refusal.log" \
    || fail "the launcher's message lacks \"$message\": $(cat "$scratch/refusal.log")"
}


# menu_command DESKTOP_FILE: sets the array menu_command to the entry's Exec
# command split into words, as a desktop runs it (no shell; these entries
# have no field codes).
menu_command() {
  local line
  line=$(sed -n 's/^Exec=//p' "$1")
  read -ra menu_command <<<"$line"
  [ "${#menu_command[@]}" -gt 0 ] || fail "no Exec line in $1"
}
