# Sourced by the menu start and package tests: a scratch folder removed at
# exit, fail, and starting a program with the checks that it runs in the
# expected working folder or refuses with the expected message.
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

# launch EXPECTED_FOLDER PROGRAM_BINARY COMMAND...: runs COMMAND (the
# program, or a command that becomes it) in the background, waits until it
# runs PROGRAM_BINARY in EXPECTED_FOLDER, until the default data file that
# $launch_default names (when set) has an entry there (the program enters
# the folder before it copies its defaults into it) and, for Kalvo, until its
# start-up has written order 1's files there; then ends the program.
launch() {
  local expected=$1 binary program state cwd="" i status
  binary=$(readlink -f "$2")
  expected=$(realpath -m "$expected")
  program=$(basename "$binary")
  shift 2
  "$@" >"$scratch/launch.log" 2>&1 &
  pid=$!
  for i in $(seq 1 200); do
    if [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$binary" ]; then
      cwd=$(readlink "/proc/$pid/cwd" 2>/dev/null) || cwd=""
      [ "$cwd" = "$expected" ] && break
    fi
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d' ' -f1) || state=Z
    if [ "$state" = Z ] || [ -z "$state" ]; then
      wait "$pid" && status=0 || status=$?
      pid=""
      fail "$program ended (status $status) before it ran in $expected: $(cat "$scratch/launch.log")"
    fi
    sleep 0.05
  done
  [ "$(readlink "/proc/$pid/exe" 2>/dev/null)" = "$binary" ] || fail "$program did not start within 10 s"
  [ "$cwd" = "$expected" ] || fail "$program runs in $cwd, expected $expected"
  if [ -n "${launch_default:-}" ]; then
    for i in $(seq 1 200); do
      { [ -e "$expected/$launch_default" ] || [ -L "$expected/$launch_default" ]; } && break
      sleep 0.05
    done
  fi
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

# expect_refusal STATUS MESSAGE COMMAND...: COMMAND must end with STATUS,
# saying MESSAGE on standard error.
expect_refusal() {
  local expected=$1 message=$2 status
  shift 2
  "$@" >"$scratch/refusal.log" 2>&1 && status=0 || status=$?
  [ "$status" -eq "$expected" ] || fail "ended with $status, not $expected: $* ($(cat "$scratch/refusal.log"))"
  grep -qF -- "$message" "$scratch/refusal.log" \
    || fail "the message lacks \"$message\": $(cat "$scratch/refusal.log")"
}

# expect_failure_box MESSAGE COMMAND...: COMMAND (a program on the offscreen
# platform) must say MESSAGE on standard error and then wait in its message
# box (which the window tests answer); it is ended here.
expect_failure_box() {
  local message=$1 i
  shift
  "$@" >"$scratch/failure.log" 2>&1 &
  pid=$!
  for i in $(seq 1 200); do
    grep -qF -- "$message" "$scratch/failure.log" && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  grep -qF -- "$message" "$scratch/failure.log" || fail "no \"$message\" on standard error: $(cat "$scratch/failure.log")"
  kill -0 "$pid" 2>/dev/null || fail "the program ended instead of showing its message box"
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  pid=""
}

# menu_command DESKTOP_FILE: sets the array menu_command to the entry's Exec
# command split into words, as a desktop runs it from its menu (no shell).
menu_command() {
  local line words word
  line=$(sed -n 's/^Exec=//p' "$1")
  read -ra words <<<"$line"
  # Started from the menu, with no file: a launcher drops the field codes
  # (%f, %U, ...) that would have named one.
  menu_command=()
  for word in "${words[@]}"; do
    [[ $word =~ ^%[fFuUdDnNickvm]$ ]] || menu_command+=("$word")
  done
  [ "${#menu_command[@]}" -gt 0 ] || fail "no Exec line in $1"
}
