#!/usr/bin/env bash
# Usage: scripts/format.sh [--check]
# Formats every C++ source of the project with clang-format and the
# project's .clang-format; --check changes nothing and fails, naming the
# files, when any file is not formatted.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

if ! command -v clang-format >/dev/null; then
  echo "clang-format is missing: scripts/setup.sh test installs it" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files -- '*.cpp' '*.h')
if $check; then
  if ! clang-format --dry-run --Werror "${sources[@]}" 2>/dev/null; then
    echo "not formatted (scripts/format.sh mends them):" >&2
    for f in "${sources[@]}"; do
      clang-format --dry-run --Werror "$f" >/dev/null 2>&1 || echo "  $f" >&2
    done
    exit 1
  fi
else
  clang-format -i "${sources[@]}"
fi
