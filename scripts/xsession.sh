#!/usr/bin/env bash
# Usage: scripts/xsession.sh [--no-window-manager] command [args...]
# Runs the command on a real X server with a window manager, as on a user's
# desktop: starts Xvfb on a free display and openbox on it, waits until the
# window manager manages the screen, runs the command with DISPLAY set and Qt
# on its X platform, and ends both afterwards, whatever the command's outcome.
# With --no-window-manager the server runs bare, as X without a desktop does:
# no frames, and no one activates a window that is shown.
# Exits with the command's status; fails with a message, never skips, when the
# server or the window manager is missing or does not come up.
set -euo pipefail

window_manager=true
if [ "${1:-}" = "--no-window-manager" ]; then
  window_manager=false
  shift
fi
if [ "$#" -eq 0 ]; then
  echo "usage: $0 [--no-window-manager] command [args...]" >&2
  exit 2
fi
tools="Xvfb"
$window_manager && tools="Xvfb openbox xprop"
for tool in $tools; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "xsession: $tool is not installed (scripts/setup.sh test installs it)" >&2
    exit 1
  fi
done

scratch=$(mktemp -d)
xvfb_pid=""
wm_pid=""
finish() {
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# -displayfd makes the server pick a free display and write its number once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 1 100); do
  [ -s "$scratch/display" ] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [ ! -s "$scratch/display" ]; then
  echo "xsession: Xvfb did not start:" >&2
  cat "$scratch/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"

if $window_manager; then
  # Its own configuration folder, so that no user setting of openbox applies.
  XDG_CONFIG_HOME="$scratch/config" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  wm_pid=$!
  # The window manager is ready once it has announced itself on the root
  # window (_NET_SUPPORTING_WM_CHECK, as EWMH window managers do).
  ready=false
  for _ in $(seq 1 100); do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
      ready=true
      break
    fi
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.1
  done
  if ! $ready; then
    echo "xsession: openbox did not start on $DISPLAY:" >&2
    cat "$scratch/openbox.log" >&2
    exit 1
  fi
fi

export QT_QPA_PLATFORM=xcb
status=0
"$@" || status=$?
exit "$status"
