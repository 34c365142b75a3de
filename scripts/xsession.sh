#!/usr/bin/env bash
# Usage: scripts/xsession.sh [OPTION...] command [args...]
# Runs the command on a real X server with a window manager, as on a user's
# desktop: starts Xvfb on a free display and openbox on it, waits until the
# window manager manages the screen, runs the command with DISPLAY set and Qt
# on its X platform, and ends everything afterwards, whatever the command's
# outcome. The options set up the sessions of today's desktops:
#   --no-window-manager  the server runs bare, as X without a desktop does:
#                        no frames, and no one activates a window that is shown
#   --screen WxH         the screen's size in pixels (default 1280x1024)
#   --scale FACTOR       Qt's scale factor (QT_SCALE_FACTOR), as on a screen
#                        of high density
#   --qt6ct light|dark   Qt's platform theme qt6ct (QT_QPA_PLATFORMTHEME), in
#                        a configuration folder of its own (XDG_CONFIG_HOME),
#                        with a large default font (Liberation Sans, 16
#                        points) and
#                        the light Fusion colours or qt6ct's dark scheme
#   --wayland            a Wayland session beside the X server, as Xwayland
#                        has it: a headless Weston with WAYLAND_DISPLAY set to
#                        it, XDG_SESSION_TYPE=wayland and QT_QPA_PLATFORM
#                        unset, so that a program chooses its platform itself
#   --locale LOCALE      the user's locale (LANG and LC_ALL), e.g. hu_HU.UTF-8
# Exits with the command's status; fails with a message, never skips, when
# something a session needs is missing or does not come up.
set -euo pipefail

usage() {
  echo "usage: $0 [--no-window-manager] [--screen WxH] [--scale FACTOR] [--qt6ct light|dark] [--wayland]" \
    "[--locale LOCALE] command [args...]" >&2
  exit 2
}
fail() {
  echo "xsession: $*" >&2
  exit 1
}

window_manager=true
screen=1280x1024
scale=""
qt6ct=""
wayland=false
locale=""
while [ "$#" -gt 0 ]; do
  case "$1" in
    --no-window-manager) window_manager=false; shift ;;
    --screen)
      [[ "${2:-}" =~ ^[1-9][0-9]*x[1-9][0-9]*$ ]] || usage
      screen=$2; shift 2 ;;
    --scale)
      [[ "${2:-}" =~ ^[0-9]+(\.[0-9]+)?$ ]] || usage
      scale=$2; shift 2 ;;
    --qt6ct)
      case "${2:-}" in light|dark) qt6ct=$2 ;; *) usage ;; esac
      shift 2 ;;
    --wayland) wayland=true; shift ;;
    --locale)
      [ -n "${2:-}" ] || usage
      locale=$2; shift 2 ;;
    --) shift; break ;;
    -*) usage ;;
    *) break ;;
  esac
done
[ "$#" -gt 0 ] || usage

tools="Xvfb"
$window_manager && tools+=" openbox xprop"
$wayland && tools+=" weston"
for tool in $tools; do
  command -v "$tool" >/dev/null 2>&1 || fail "$tool is not installed (scripts/setup.sh test installs it)"
done
# The Qt plugins a session is about must be there, or it would test nothing.
qt_plugins=$(find /usr/lib -maxdepth 4 -type d -path '*/qt6/plugins' -print -quit 2>/dev/null || true)
[ -n "$qt_plugins" ] || fail "Qt 6's plugin folder is not found under /usr/lib"
if $wayland && [ ! -f "$qt_plugins/platforms/libqwayland-generic.so" ]; then
  fail "Qt's Wayland platform is not installed ($qt_plugins/platforms/libqwayland-generic.so; Debian package" \
    "qt6-wayland, scripts/setup.sh test installs it)"
fi
if [ -n "$qt6ct" ] && [ ! -f "$qt_plugins/platformthemes/libqt6ct.so" ]; then
  fail "the qt6ct platform theme is not installed ($qt_plugins/platformthemes/libqt6ct.so; Debian package" \
    "qt6ct, scripts/setup.sh test installs it)"
fi
if [ -n "$locale" ] && [ "$locale" != C ] && [ "$locale" != POSIX ]; then
  normalised=$(tr '[:upper:]' '[:lower:]' <<<"${locale/UTF-8/utf8}")
  locale -a 2>/dev/null | tr '[:upper:]' '[:lower:]' | grep -qxF "$normalised" \
    || fail "the locale $locale is not installed (scripts/setup.sh test generates hu_HU.UTF-8)"
fi

scratch=$(mktemp -d)
xvfb_pid=""
wm_pid=""
weston_pid=""
finish() {
  [ -n "$weston_pid" ] && kill "$weston_pid" 2>/dev/null || true
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  wait 2>/dev/null || true
  rm -rf "$scratch"
}
trap finish EXIT

# await MESSAGE PID LOG COMMAND...: waits up to ten seconds, while PID runs,
# until COMMAND succeeds; otherwise says "xsession: MESSAGE:", shows LOG and
# ends the session.
await() {
  local message=$1 pid=$2 log=$3
  shift 3
  for _ in $(seq 1 100); do
    "$@" && return 0
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  "$@" && return 0
  echo "xsession: $message:" >&2
  cat "$log" >&2
  exit 1
}

# The window manager is ready once it has announced itself on the root
# window (_NET_SUPPORTING_WM_CHECK, as EWMH window managers do).
window_manager_announced() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# -displayfd makes the server pick a free display and write its number once it
# accepts connections.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$scratch/display" 2>"$scratch/xvfb.log" &
xvfb_pid=$!
await "Xvfb did not start" "$xvfb_pid" "$scratch/xvfb.log" test -s "$scratch/display"
export DISPLAY=":$(tr -d '[:space:]' <"$scratch/display")"

if $window_manager; then
  # Its own configuration folder, so that no user setting of openbox applies.
  XDG_CONFIG_HOME="$scratch/openbox-config" openbox --sm-disable >"$scratch/openbox.log" 2>&1 &
  wm_pid=$!
  await "openbox did not start on $DISPLAY" "$wm_pid" "$scratch/openbox.log" window_manager_announced
fi

export QT_QPA_PLATFORM=xcb

if $wayland; then
  # Weston wants a runtime folder of the user's own, closed to others.
  runtime=$scratch/runtime
  mkdir -m 0700 "$runtime"
  XDG_RUNTIME_DIR=$runtime weston --backend=headless-backend.so --socket=wayland-session --idle-time=0 \
    >"$scratch/weston.log" 2>&1 &
  weston_pid=$!
  await "Weston did not start" "$weston_pid" "$scratch/weston.log" test -S "$runtime/wayland-session"
  export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-session XDG_SESSION_TYPE=wayland
  unset QT_QPA_PLATFORM
fi

[ -z "$scale" ] || export QT_SCALE_FACTOR=$scale

if [ -n "$qt6ct" ]; then
  export XDG_CONFIG_HOME=$scratch/config QT_QPA_PLATFORMTHEME=qt6ct
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  palette="custom_palette=false"
  if [ "$qt6ct" = dark ]; then
    scheme=/usr/share/qt6ct/colors/darker.conf
    [ -f "$scheme" ] || fail "qt6ct's dark colour scheme $scheme is missing"
    palette="custom_palette=true
color_scheme_path=$scheme"
  fi
  cat >"$XDG_CONFIG_HOME/qt6ct/qt6ct.conf" <<CONF
[Appearance]
style=Fusion
standard_dialogs=default
$palette

[Fonts]
general="Liberation Sans,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
fixed="Liberation Mono,16,-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
CONF
fi

if [ -n "$locale" ]; then
  export LANG=$locale LC_ALL=$locale
  unset LANGUAGE
fi

status=0
"$@" || status=$?
exit "$status"
