#!/usr/bin/env bash
# Usage: scripts/windows-deploy.sh QT BUILD DEST
# Lays out each Windows program of the build folder BUILD (built against the
# Qt for mingw in QT) in a folder of its own under DEST, as a deployment
# does (Qt's windeployqt is not in that Qt):
#   Kalvo/bin/        kalvo.exe, its icon, the DLLs it and its plugins import
#                     (Qt's and MinGW's runtime, found by their import
#                     tables), platforms/qwindows.dll, styles/, imageformats/,
#                     and qt.conf naming where the plugins and translations are
#   Kalvo/translations/  Qt's own qtbase_*.qm
#   Kalvo/share/kalvo/   the default files, where "kalvo --folder" finds them
# and the same for Grevan.
set -euo pipefail
[ $# -eq 3 ] || { echo "usage: $0 QT BUILD DEST" >&2; exit 2; }
qt=$1 build=$2 dest=$3
objdump=x86_64-w64-mingw32-objdump

fail() { echo "windows-deploy: $*" >&2; exit 1; }

# imports FILE: the DLLs FILE imports that Qt's bin/ holds (Windows' own,
# such as KERNEL32.dll, are on every PC).
imports() {
  "$objdump" -p "$1" | sed -n 's/^\s*DLL Name: //p' | while read -r dll; do
    if [ -f "$qt/bin/$dll" ]; then echo "$dll"; fi
  done
}

# deploy PROGRAM FOLDER PLUGIN...: PLUGIN is a path under Qt's plugins/.
deploy() {
  local program=$1 folder=$2
  shift 2
  local root="$dest/$folder" bin="$dest/$folder/bin"
  local exe="$build/$program/$program.exe"
  [ -f "$exe" ] || fail "$exe is missing"
  rm -rf "$root"
  mkdir -p "$bin" "$root/translations" "$root/share/$program"
  cp "$exe" "$build/$program/windows/$program.ico" "$bin/"
  local queue=("$bin/$program.exe") plugin
  for plugin in "$@"; do
    mkdir -p "$bin/$(dirname "$plugin")"
    cp "$qt/plugins/$plugin" "$bin/$plugin"
    queue+=("$bin/$plugin")
  done
  # Every DLL that the program, its plugins or a copied DLL imports.
  while [ ${#queue[@]} -gt 0 ]; do
    local file=${queue[0]} dll
    queue=("${queue[@]:1}")
    for dll in $(imports "$file"); do
      if [ ! -f "$bin/$dll" ]; then
        cp "$qt/bin/$dll" "$bin/"
        queue+=("$bin/$dll")
      fi
    done
  done
  printf '[Paths]\nPrefix = ..\nPlugins = bin\nTranslations = translations\n' >"$bin/qt.conf"
  cp "$qt"/translations/qtbase_*.qm "$root/translations/"
  cp -r "$build/share/$program/." "$root/share/$program/"
  echo "-- $root: $(find "$root" -type f | wc -l) files"
}

deploy kalvo Kalvo platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qsvg.dll \
  imageformats/qico.dll iconengines/qsvgicon.dll
deploy grevan Grevan platforms/qwindows.dll styles/qwindowsvistastyle.dll imageformats/qico.dll
