#!/usr/bin/env bash
# Usage: scripts/setup.sh [run|test]
# Installs the Debian packages that are missing, if any: "run" (the default)
# those that building and running the programs needs (scripts/packages/run.txt),
# "test" those and what the tests add (scripts/packages/test.txt), and then
# makes sure the Hungarian locale the tests format numbers under exists.
# Safe to run again: it only installs what is not there yet.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

what=${1:-run}
case "$what" in
  run) lists=("$here/packages/run.txt") ;;
  test) lists=("$here/packages/run.txt" "$here/packages/test.txt") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac

# as_root COMMAND...: runs the command as root, through sudo when not root;
# without sudo it says what to run as root instead and fails.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$0: \"$*\" needs root, and there is no sudo: run \"$0 $what\" as root (or install sudo), then this command again" >&2
    exit 1
  fi
}

mapfile -t packages < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' -e '/^$/d' "${lists[@]}")
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

[ "$what" = test ] || exit 0
if ! locale -a 2>/dev/null | grep -qi '^hu_HU\.utf-\?8$'; then
  echo "Generating the hu_HU.UTF-8 locale"
  if ! grep -q '^hu_HU.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'hu_HU.UTF-8 UTF-8' | as_root tee -a /etc/locale.gen >/dev/null
  fi
  as_root locale-gen >/dev/null
fi
