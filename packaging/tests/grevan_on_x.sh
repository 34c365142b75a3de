#!/usr/bin/env bash
# Usage: scripts/xsession.sh grevan_on_x.sh ROOT
# Runs the menu entry's command of the Grevan installed under ROOT (a scratch
# root made with dpkg -x, or / for an installed package) on the X server of
# the session, as a user starting it from the menu: a fresh HOME whose Grevan
# folder already holds a small graph of the user's, which must be used and
# kept. Answers the report box with Enter and checks that the program then
# ends by itself with status 0.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=launch.sh
. "$here/launch.sh"
# shellcheck source=process_end.sh
. "$here/process_end.sh"

root=${1:?usage: grevan_on_x.sh ROOT}
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run this under scripts/xsession.sh"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh test installs it)"

export HOME=$scratch/home
unset XDG_CONFIG_HOME
mkdir -p "$HOME/.config" "$HOME/Documents/Grevan"
echo 'XDG_DOCUMENTS_DIR="$HOME/Documents"' >"$HOME/.config/user-dirs.dirs"
# The chain 1-2-...-999 with weight 1: vertex 0 is present through the end
# triple, its row of zero cells leads to 1, and the walk is complete (998).
graph=$HOME/Documents/Grevan/gm1000.08
for ((v = 1; v < 999; ++v)); do echo "$v $((v + 1)) 1"; done >"$graph"
cp "$graph" "$scratch/graph.sent"

menu_command "$root/usr/share/applications/hu.kalvogrevan.Grevan.desktop"
PATH="$root/usr/bin:$PATH" "${menu_command[@]}" >"$scratch/grevan.log" 2>&1 &
pid=$!

# The box is a window of the program's own process; a box of another name
# (the walk's "Warning", an error box titled "grevan") is a failure.
box=""
for _ in $(seq 1 300); do
  kill -0 "$pid" 2>/dev/null || break
  for window in $(xdotool search --all --onlyvisible --pid "$pid" --class grevan 2>/dev/null); do
    name=$(xdotool getwindowname "$window")
    case "$name" in
      Information) box=$window ;;
      Warning|grevan) fail "Grevan showed the box \"$name\" instead of its report" ;;
    esac
  done
  [ -n "$box" ] && break
  sleep 0.1
done
[ -n "$box" ] || fail "no report box within 30 s: $(cat "$scratch/grevan.log")"
[ "$(readlink "/proc/$pid/cwd")" = "$HOME/Documents/Grevan" ] \
  || fail "grevan runs in $(readlink "/proc/$pid/cwd"), not in $HOME/Documents/Grevan"
echo "the report box is up (window $box); answering it with Enter"

[ "$(xdotool getactivewindow 2>/dev/null)" = "$box" ] || timeout 10 xdotool windowactivate --sync "$box"
xdotool key --clearmodifiers Return
ends_within "$pid" 30 || fail "grevan did not end within 30 s of the answer"
wait "$pid" && status=0 || status=$?
pid=""
[ "$status" -eq 0 ] || fail "grevan ended with status $status: $(cat "$scratch/grevan.log")"
cmp -s "$graph" "$scratch/graph.sent" || fail "the user's graph was changed"
echo "grevan answered and ended with status 0; the user's graph is kept"
