#!/usr/bin/env bash
# Usage: scripts/xsession.sh scripts/windows-wine-test.sh
# The Windows programs of scripts/windows.sh (run it first) under Wine on the
# session's X server, in a fresh WINEPREFIX and a fresh HOME:
# - the window tests of both programs as Windows programs on Qt's windows
#   platform (the suites that Wine cannot show are left out, each with its
#   reason below), and nothing of theirs left under HKCU\Software\QtProject;
# - the setup program installed silently for all users; Kalvo started from
#   its installed place with --folder: its working folder under the Wine
#   user's Documents with the default files, its main window centred, the
#   distribution window at (550, 1) and the help window at (1, 1), N = 10
#   typed and confirmed, the chart opened and saved as PNG and SVG through
#   its dialog, and the 20 files it writes byte for byte those of the Linux
#   Kalvo, which runs the same keys in the same session; Grevan started the
#   same way: its box centred, the program ending after OK;
# - another Qt program's settings under HKCU\Software\QtProject as they were;
# - the uninstaller run silently: nothing left in the install folder, the
#   Start menu or the uninstall key;
# - the same for the current user (/CurrentUser): installed, both programs
#   started from there, uninstalled, nothing left.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out="$here/build/windows"
wine=/usr/lib/wine/wine64
started=$(date +%s)

fail() { echo "windows-wine-test: $*" >&2; exit 1; }
# shellcheck source=../packaging/tests/process_end.sh
. "$here/packaging/tests/process_end.sh"
[ -n "${DISPLAY:-}" ] || fail "no DISPLAY: run this under scripts/xsession.sh"
command -v xdotool >/dev/null || fail "xdotool is missing (scripts/setup.sh test installs it)"
setup=$(ls "$out"/KalvoGrevan-*-setup.exe 2>/dev/null | head -n 1)
[ -n "$setup" ] || fail "no setup program in $out: run scripts/windows.sh first"
linux_kalvo=${LINUX_KALVO:-$here/build/test/kalvo/kalvo}
[ -x "$linux_kalvo" ] || fail "$linux_kalvo is missing (the Linux build of scripts/test.sh; or name it in LINUX_KALVO)"

scratch=$(mktemp -d "$out/wine-test.XXXXXX")
export HOME="$scratch/home" WINEPREFIX="$scratch/wine" WINEDEBUG=-all
mkdir -p "$HOME" "$WINEPREFIX"
# Wine passes no QT_ variable on: the programs and the window tests take
# Qt's windows platform by themselves.
pids=()
cleanup() {
  local pid
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wineserver -k 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
# No persistent server: wineserver -w then waits for every Windows process.
"$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot could not set up $WINEPREFIX"
drive_c="$WINEPREFIX/drive_c"
user=$(id -un)
documents="$drive_c/users/$user/Documents"

step() { echo "-- $* ($(($(date +%s) - started)) s)"; }

# The window tests. Left out: what only the offscreen platform has (a
# screen of a size of its own), texts measured against Linux's fonts (Wine
# draws Liberation Sans a pixel wider), the tools and codecs this Qt lacks
# (JPEG, rsvg-convert on the Windows side), messages that name a path with
# "/" (Windows names it with "\"), probes that start the test program again
# with a QT_ variable (Wine passes none on), activation, which Wine hands
# over differently from Windows, and the system's own wording of a missing
# file (POSIX's strerror), the program run by its Linux path with /dev/full,
# a screen too small for the box's details (Wine's screen is the X
# server's), and the report box's label held to the height of a label with a
# line feed: under Wine it shows the two lines broken at the CR, but its
# height differs from the other label's by a pixel of Wine's font engine.
kalvo_skips=(
  'OnASmallScreen.*'
  'DesktopHabits.EveryTextOfTheDistributionGridFitsItsColumn'
  'ThemeFonts.*'
  'Grafikon.AtItsSmallestSizeEveryAxisNumberAndEveryTextShowsWhole'
  'LimitChart.AtTheSmallestSizeTheNewViewsAndLargeOrdersShowEveryAxisNumberWhole'
  'Projector.AtEveryZoomTheSmallestSizeShowsEveryTextWhole'
  'Grafikon.AReadOnlyTargetGetsAMessageAndKeepsItsContent'
  'Grafikon.TheExtensionChoosesTheFormat*'
  'Grafikon.ANameWithoutAnExtensionGetsTheChosenFiltersThroughTheDialog'
  'Grafikon.AnUnknownExtensionGetsAClearMessageAndAnOldFileStays'
  'Grafikon.TheSvgIsThePngsPictureAtThePngsSize'
  'Grafikon.AFailedWriteLeavesTheOldFileInEveryFormat'
  'Buttons/MinimisedWindow.*'
  'Locales/*'
)
grevan_skips=(
  'OnASmallScreen.*'
  '*/MissingFile'
  'GrevanPrint.*'
  'OpenedDetailsTallerThanTheScreen.*'
  'TGrReport/ReportBox.InformationWithTwoLines/*'
  'WarningBox.StuckWalkWarnsInPlaceOfTheReport'
)
run_window_tests() {
  local exe=$1 skips
  shift
  skips=$(IFS=:; echo "$*")
  (cd "$scratch" && WINEPATH="Z:${out//\//\\}\\qt-6.4.2-mingw64\\bin" \
    "$wine" "$exe" --gtest_brief=1 ${skips:+--gtest_filter="-$skips"}) >"$scratch/tests.log" 2>&1 ||
    { cat "$scratch/tests.log"; fail "$(basename "$exe") failed under Wine"; }
  tr -d '\r' <"$scratch/tests.log" | grep -E '^\[  (PASSED|SKIPPED) +\]' || true
}
# The window tests in a Wine of their own: the setup program goes into a
# fresh one.
programs_prefix=$WINEPREFIX
export WINEPREFIX="$scratch/wine-tests"
mkdir -p "$WINEPREFIX"
"$wine" wineboot --init >/dev/null 2>&1 || fail "wineboot could not set up $WINEPREFIX"
step "Kalvo's window tests on Qt's windows platform"
run_window_tests "$out/programs/kalvo/tests/kalvo_gui_tests.exe" "${kalvo_skips[@]}"
step "Grevan's window tests on Qt's windows platform"
run_window_tests "$out/programs/grevan/tests/grevan_gui_tests.exe" "${grevan_skips[@]}"

# The window tests save charts through the programs' file dialog many times
# (and UserRegistry's control through a plain one, which it removes again):
# Qt's file dialog history, last folder and view would be under
# HKCU\Software\QtProject, which the programs hold off, and the key they
# hold it onto, in the volatile HARDWARE hive, can take no new key.
step "no state kept by the window tests' file dialogs"
if "$wine" reg query 'HKCU\Software\QtProject' >/dev/null 2>&1; then
  fail "the window tests left HKCU\\Software\\QtProject: $("$wine" reg query 'HKCU\Software\QtProject' /s)"
fi
if "$wine" reg query 'HKLM\Hardware\Software' >/dev/null 2>&1; then
  fail "the window tests left HKLM\\Hardware\\Software: $("$wine" reg query 'HKLM\Hardware\Software' /s)"
fi
wineserver -k 2>/dev/null || true
export WINEPREFIX=$programs_prefix

step "the setup program, silently"
"$wine" "$setup" /S || fail "$(basename "$setup") /S failed"
install="$drive_c/Program Files/KalvoGrevan"
menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Kalvo és Grevan"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KalvoGrevan'
for file in "$install/Kalvo/bin/kalvo.exe" "$install/Grevan/bin/grevan.exe" "$install/uninstall.exe" \
  "$menu/Kalvo.lnk" "$menu/Grevan.lnk"; do
  [ -f "$file" ] || fail "the setup left no ${file#"$drive_c/"}"
done
"$wine" reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1 ||
  fail "no uninstall key $uninstall_key"

# windows_of TITLE: the X windows of that exact title.
windows_of() { xdotool search --all --onlyvisible --name "^$1\$" 2>/dev/null || true; }
wait_window() {
  local window
  for _ in $(seq 1 300); do
    window=$(windows_of "$1" | head -n 1)
    [ -n "$window" ] && { echo "$window"; return; }
    sleep 0.1
  done
  fail "no window \"$1\" within 30 s"
}
# outer WINDOW: "X Y W H SLACK_X SLACK_Y" of the window with openbox's
# frame, and the frame's width and height beyond the client. Qt for Windows
# places a window by the frame Wine reports, not by openbox's own, so a place
# is right within that slack (on Windows the frame is Windows' own).
outer() {
  local info x y w h left right top bottom
  info=$(xwininfo -id "$1")
  x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
  y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
  w=$(sed -n 's/^ *Width: *//p' <<<"$info")
  h=$(sed -n 's/^ *Height: *//p' <<<"$info")
  IFS=, read -r left right top bottom <<<"$(xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.* = //p' | tr -d ' ')"
  left=${left:-0} right=${right:-0} top=${top:-0} bottom=${bottom:-0}
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom)) $((left + right)) $((top + bottom))"
}
within() { [ "$1" -ge "-$2" ] && [ "$1" -le "$2" ]; }
screen_size=$(xdotool getdisplaygeometry)
expect_centred() {
  local x y w h sx sy sw sh
  read -r x y w h sx sy <<<"$(outer "$2")"
  read -r sw sh <<<"$screen_size"
  within $((2 * x + w - sw)) $((sx + 1)) && within $((2 * y + h - sh)) $((sy + 1)) ||
    fail "$1 stands at $x,$y ($w x $h), not centred on the screen of $sw x $sh"
  echo "$1 centred: its frame at $x,$y ($w x $h)"
}
expect_at() {
  local x y w h sx sy
  read -r x y w h sx sy <<<"$(outer "$2")"
  within $((x - ${3%,*})) "$sx" && within $((y - ${3#*,})) "$sy" || fail "$1 stands at $x,$y, not at $3"
  echo "$1 at $3: its frame at $x,$y"
}
type_ten_into() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+a BackSpace && xdotool type --delay 50 10 && xdotool key Return
}
wait_files() {
  for _ in $(seq 1 300); do
    [ "$(ls "$1" | grep -cE '^(Eloszlas|Gyakorisag)\.[0-9]+$')" -ge 20 ] && return
    sleep 0.1
  done
  fail "Kalvo wrote no 20 files in $1: $(ls "$1")"
}

# Another Qt program's settings, which the runs below leave as they are.
qt_key='HKCU\Software\QtProject'
"$wine" reg add "$qt_key\OrganizationDefaults\FileDialog" /v lastVisited /d 'file:///C:/users/Public' /f >/dev/null
"$wine" reg add "$qt_key\OrganizationDefaults\FileDialog" /v viewMode /d Detail /f >/dev/null
"$wine" reg add "$qt_key\Designer" /v probe /t REG_DWORD /d 7 /f >/dev/null
qt_before=$("$wine" reg query "$qt_key" /s)

step "Kalvo from its installed place with --folder"
"$wine" "$install/Kalvo/bin/kalvo.exe" --folder >"$scratch/kalvo.log" 2>&1 &
pids+=($!)
main=$(wait_window "Permutációk")
[ -f "$documents/Kalvo/Tajekoztato.inf" ] || fail "no working folder with the help file: $(ls -R "$documents")"
cmp -s "$documents/Kalvo/Tajekoztato.inf" "$here/kalvo/data/Tajekoztato.inf" ||
  fail "the working folder's help file is not the shipped one"
sleep 1
expect_centred "Kalvo's main window" "$main"
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+e
distribution=$(wait_window "Eloszlások")
expect_at "the distribution window" "$distribution" 550,1
xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+h
expect_at "the help window" "$(wait_window "Tájékoztató")" 1,1
type_ten_into "$main"
wait_files "$documents/Kalvo"

step "the chart opened and saved as PNG, SVG and a PDF handout through its dialogs"
# save_chart CHART KEY TITLE NAME: KEY pressed on the chart, NAME typed over
# the name the dialog TITLE offers, Enter.
save_chart() {
  local dialog
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers "$2"
  dialog=$(wait_window "$3")
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers ctrl+a BackSpace && xdotool type --delay 20 "$4" && xdotool key Return
  for _ in $(seq 1 300); do
    [ -s "$documents/Kalvo/$4" ] && [ -z "$(windows_of "$3")" ] && return
    sleep 0.1
  done
  fail "Kalvo saved no $4: $(ls "$documents/Kalvo")"
}
xdotool windowactivate --sync "$distribution" >/dev/null 2>&1 || true
xdotool key --clearmodifiers alt+g
chart=$(wait_window "Eloszlások grafikonja")
save_chart "$chart" alt+m "Grafikon mentése" abra.png
save_chart "$chart" alt+m "Grafikon mentése" abra.svg
save_chart "$chart" alt+p "PDF mentése" abra.pdf
[ "$(head -c 8 "$documents/Kalvo/abra.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "abra.png is no PNG"
grep -q '<svg' "$documents/Kalvo/abra.svg" || fail "abra.svg is no SVG"
[ "$(head -c 5 "$documents/Kalvo/abra.pdf")" = "%PDF-" ] || fail "abra.pdf is no PDF"
echo "the chart saved as abra.png, abra.svg and abra.pdf"

step "the Linux Kalvo with the same keys"
mkdir -p "$scratch/linux"
(cd "$scratch/linux" && QT_QPA_PLATFORM=xcb "$linux_kalvo" >"$scratch/linux.log" 2>&1) &
pids+=($!)
linux_main=""
for _ in $(seq 1 100); do
  linux_main=$(windows_of "Permutációk" | grep -vx "$main" | head -n 1 || true)
  [ -n "$linux_main" ] && break
  sleep 0.1
done
[ -n "$linux_main" ] || fail "the Linux Kalvo showed no main window"
type_ten_into "$linux_main"
wait_files "$scratch/linux"
sleep 1
for n in $(seq 1 10); do
  for file in Eloszlas.$n Gyakorisag.$n; do
    cmp "$documents/Kalvo/$file" "$scratch/linux/$file" || fail "$file differs from the Linux Kalvo's"
  done
done
echo "the 20 files are the Linux Kalvo's, byte for byte"
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait "${pids[@]}" 2>/dev/null || true
pids=()

# run_grevan FOLDER: Grevan of the installation in FOLDER with --folder,
# its box centred, ended by OK.
run_grevan() {
  local grevan box
  "$wine" "$1/Grevan/bin/grevan.exe" --folder >"$scratch/grevan.log" 2>&1 &
  grevan=$!
  pids+=("$grevan")
  box=$(wait_window "Information")
  [ -f "$documents/Grevan/gm1000.08" ] || fail "no working folder with the graph: $(ls -R "$documents")"
  sleep 1
  expect_centred "Grevan's box" "$box"
  xdotool windowactivate --sync "$box" >/dev/null 2>&1 || true
  xdotool key --clearmodifiers Return
  ends_within "$grevan" 30 || fail "Grevan did not end within 30 s of OK"
  wait "$grevan" || fail "Grevan ended with status $?: $(cat "$scratch/grevan.log")"
  pids=()
}
step "Grevan from its installed place with --folder"
run_grevan "$install"

step "no state kept by the programs' runs"
qt_after=$("$wine" reg query "$qt_key" /s)
[ "$qt_after" = "$qt_before" ] ||
  fail "the programs changed $qt_key: $(diff <(echo "$qt_before") <(echo "$qt_after"))"

step "the uninstaller, silently"
"$wine" "$install/uninstall.exe" /S || fail "uninstall.exe /S failed"
# The uninstaller copies itself away and runs from there; its end is the
# Wine server's.
wineserver -w
[ ! -e "$install" ] || fail "left in the install folder: $(find "$install")"
[ ! -e "$menu" ] || fail "left in the Start menu: $(find "$menu")"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then fail "the uninstall key $uninstall_key is left"; fi

step "the setup program for the current user, silently"
"$wine" "$setup" /S /CurrentUser || fail "$(basename "$setup") /S /CurrentUser failed"
user_install="$drive_c/users/$user/AppData/Local/Programs/KalvoGrevan"
user_menu="$drive_c/users/$user/AppData/Roaming/Microsoft/Windows/Start Menu/Programs/Kalvo és Grevan"
user_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\KalvoGrevan'
for file in "$user_install/Kalvo/bin/kalvo.exe" "$user_install/Grevan/bin/grevan.exe" \
  "$user_install/uninstall.exe" "$user_menu/Kalvo.lnk" "$user_menu/Grevan.lnk"; do
  [ -f "$file" ] || fail "the setup for the current user left no ${file#"$drive_c/"}"
done
[ ! -e "$install" ] && [ ! -e "$menu" ] || fail "the setup for the current user wrote for all users"
if "$wine" reg query "$uninstall_key" >/dev/null 2>&1; then fail "the setup for the current user wrote $uninstall_key"; fi
quiet=$("$wine" reg query "$user_key" /v QuietUninstallString 2>/dev/null | tr -d '\r' | sed -n 's/.*REG_SZ *//p')
[[ "$quiet" == *'\uninstall.exe" /CurrentUser /S' ]] || fail "$user_key names no quiet uninstall for the user: '$quiet'"
"$wine" "$user_install/Kalvo/bin/kalvo.exe" --folder >"$scratch/kalvo.log" 2>&1 &
pids+=($!)
expect_centred "Kalvo's main window" "$(wait_window "Permutációk")"
for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
wait "${pids[@]}" 2>/dev/null || true
pids=()
run_grevan "$user_install"
"$wine" "$user_install/uninstall.exe" /CurrentUser /S || fail "uninstall.exe /CurrentUser /S failed"
wineserver -w
[ ! -e "$user_install" ] || fail "left in the user's install folder: $(find "$user_install")"
[ ! -e "$user_menu" ] || fail "left in the user's Start menu: $(find "$user_menu")"
if "$wine" reg query "$user_key" >/dev/null 2>&1; then fail "the uninstall key $user_key is left"; fi
echo "windows-wine-test: passed in $(($(date +%s) - started)) s"
