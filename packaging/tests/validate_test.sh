#!/usr/bin/env bash
# validate_test.sh FILE...: checks each .desktop file with
# desktop-file-validate and each .metainfo.xml file with
# `appstreamcli validate --no-net`. A warning fails as an error does: any
# output of desktop-file-validate, any W: or E: line of appstreamcli.
set -uo pipefail
failed=0
for file in "$@"; do
  case "$file" in
    *.desktop)
      tool=(desktop-file-validate "$file")
      bad='.' ;;
    *.metainfo.xml)
      tool=(appstreamcli validate --no-net --explain "$file")
      bad='^[EW]:' ;;
    *) echo "FAIL: $file is neither a .desktop nor a .metainfo.xml file" >&2; exit 1 ;;
  esac
  if ! command -v "${tool[0]}" >/dev/null; then
    echo "FAIL: ${tool[0]} is missing (scripts/setup.sh test installs it)" >&2
    exit 1
  fi
  output=$("${tool[@]}" 2>&1)
  status=$?
  echo "== ${tool[*]}"
  [ -z "$output" ] || echo "$output"
  if [ "$status" -ne 0 ] || grep -qE "$bad" <<<"$output"; then
    echo "FAIL: $file" >&2
    failed=1
  fi
done
exit "$failed"
