#!/usr/bin/env bash
# Usage: packaging/tests/package_test.sh BUILD
# Checks the Debian packages that scripts/package.sh made in BUILD/packages:
#   - each holds exactly the files its install component installs, among
#     them everything a menu program needs;
#   - its dependencies name the Qt libraries (dpkg-shlibdeps), the fonts and
#     Qt's translations;
#   - lintian reports no error;
#   - unpacked together with dpkg -x into a scratch root, the tree passes
#     appstreamcli validate-tree, Kalvo starts from its menu command there
#     (offscreen) and Grevan runs there on a small graph on a real X server
#     (scripts/xsession.sh), its report answered.
# Run as the superuser (as CI runs it), it also installs both packages with
# apt, starts each from its installed menu entry and purges them again, when
# that leaves the machine as it was: neither package installed before, no
# other package pulled in.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
# shellcheck source=launch.sh
. "$here/launch.sh"
unset XDG_CONFIG_HOME

build=${1:?usage: package_test.sh BUILD}
sizes="16 22 24 32 48 64 128 256"

# program  desktop id  default data  packages it must depend on beyond libc6 and Qt Widgets
programs=(
  "kalvo hu.kalvogrevan.Kalvo Tajekoztato.inf fonts-urw-base35,fonts-liberation2,libqt6charts6,libqt6svg6,qt6-translations-l10n"
  "grevan hu.kalvogrevan.Grevan gm1000.08 libqt6charts6,libqt6svg6,qt6-translations-l10n"
)

debs=()
for row in "${programs[@]}"; do
  read -r program id default needs <<<"$row"
  found=("$build"/packages/"$program"_*.deb)
  [ "${#found[@]}" -eq 1 ] && [ -f "${found[0]}" ] || fail "expected one $program package in $build/packages"
  # A path with a slash: apt takes a bare name for a package of its lists.
  deb=$(readlink -f "${found[0]}")
  debs+=("$deb")

  echo "== $program: $(basename "$deb") holds what the install rules install"
  DESTDIR="$scratch/rules/$program" cmake --install "$build" --prefix /usr --component "$program" >/dev/null
  (cd "$scratch/rules/$program" && find . ! -type d | sed 's|^\./||' | sort) >"$scratch/$program.rules"
  dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sed 's|^\./||' | sort >"$scratch/$program.files"
  diff -u "$scratch/$program.rules" "$scratch/$program.files" || fail "$program: package and install rules differ"
  needed="usr/bin/$program usr/share/$program/$default
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml
    usr/share/icons/hicolor/scalable/apps/$id.svg
    usr/share/man/man1/$program.1.gz
    usr/share/doc/$program/copyright usr/share/doc/$program/changelog.gz"
  for size in $sizes; do needed+=" usr/share/icons/hicolor/${size}x$size/apps/$id.png"; done
  for path in $needed; do
    grep -qxF "$path" "$scratch/$program.files" || fail "$program: the package lacks $path"
  done

  echo "== $program: dependencies"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  for need in libc6 libqt6core6 libqt6gui6 libqt6widgets6 ${needs//,/ }; do
    grep -qE "(^|, )$need( |,|$)" <<<"$depends" || fail "$program: Depends lacks $need"
  done

  echo "== $program: lintian"
  lintian_status=0
  lintian --fail-on error --display-info "$deb" >"$scratch/lintian.log" 2>&1 || lintian_status=$?
  grep -v '^running with root privileges' "$scratch/lintian.log" || true
  [ "$lintian_status" -eq 0 ] || fail "$program: lintian reports errors"
done

root=$scratch/root
for deb in "${debs[@]}"; do dpkg -x "$deb" "$root"; done

echo "== the unpacked tree: appstreamcli validate-tree"
validate_status=0
appstreamcli validate-tree --no-net "$root" >"$scratch/validate.log" 2>&1 || validate_status=$?
cat "$scratch/validate.log"
[ "$validate_status" -eq 0 ] && ! grep -qE '^[EW]:' "$scratch/validate.log" || fail "validate-tree found problems"

# kalvo_from_menu ROOT: the menu command of Kalvo under ROOT with a fresh
# HOME starts Kalvo in HOME/Kalvo with the default help file.
kalvo_from_menu() {
  local root=$1 home
  home=$(mktemp -d "$scratch/kalvo-home.XXXX")
  menu_command "$root/usr/share/applications/hu.kalvogrevan.Kalvo.desktop"
  HOME=$home PATH="$root/usr/bin:$PATH" QT_QPA_PLATFORM=offscreen \
    launch "$home/Kalvo" "$root/usr/bin/kalvo" "${menu_command[@]}"
  cmp "$root/usr/share/kalvo/Tajekoztato.inf" "$home/Kalvo/Tajekoztato.inf" \
    || fail "Kalvo's folder did not get the default help file"
}

echo "== Kalvo from the unpacked tree's menu command (offscreen)"
kalvo_from_menu "$root"
echo "== Grevan from the unpacked tree's menu command, on an X server"
"$repo/scripts/xsession.sh" bash "$here/grevan_on_x.sh" "$root"

if [ "$(id -u)" -ne 0 ]; then
  echo "apt install and purge of the packages: only as the superuser"
  echo "packages: all checks passed"
  exit 0
fi

echo "== apt: install both packages, start them from their menu entries, purge them"
for package in kalvo grevan; do
  if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    echo "$package is installed on this machine already; the apt round trip is left out"
    exit 0
  fi
done
apt_options=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=300)
apt-get -s "${apt_options[@]}" install "${debs[@]}" >"$scratch/apt.log" 2>&1 \
  || { cat "$scratch/apt.log"; fail "apt-get cannot install the packages"; }
others=$(awk '$1 == "Inst" && $2 != "kalvo" && $2 != "grevan" { print $2 }' "$scratch/apt.log")
if [ -n "$others" ]; then
  echo "installing would also bring in: $others; the apt round trip is left out"
  exit 0
fi
DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" install "${debs[@]}" >"$scratch/apt.log" 2>&1 \
  || { cat "$scratch/apt.log"; fail "apt-get install failed"; }
run_status=0
(
  kalvo_from_menu /
  "$repo/scripts/xsession.sh" bash "$here/grevan_on_x.sh" /
) || run_status=$?
DEBIAN_FRONTEND=noninteractive apt-get "${apt_options[@]}" purge kalvo grevan >"$scratch/apt.log" 2>&1 \
  || { cat "$scratch/apt.log"; fail "apt-get purge failed"; }
[ "$run_status" -eq 0 ] || fail "an installed program did not start from its menu entry"
for program in kalvo grevan; do
  if dpkg-query -W -f='${Status}' "$program" 2>/dev/null | grep -q "installed"; then
    fail "$program is still known to dpkg after the purge"
  fi
  while read -r path; do
    [ ! -e "/$path" ] || fail "/$path is left after the purge"
  done <"$scratch/$program.files"
  [ ! -e "/usr/share/$program" ] && [ ! -e "/usr/share/doc/$program" ] || fail "$program's folders are left after the purge"
done
echo "installed, started from the menu entries and purged; nothing of them is left"
echo "packages: all checks passed"
