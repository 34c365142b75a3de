#!/usr/bin/env bash
# Tests of the launcher <program>-launch with the real program on the
# offscreen platform; each start is checked through /proc (the launcher has
# turned into the program, whose working folder is the expected one) and the
# program is ended after the check.
#
#   launcher_test.sh installed CMAKE BUILD PROGRAM FOLDER DEFAULT
#     installs the program's component from BUILD into a scratch prefix and
#     starts the menu entry's command there with a fresh HOME: the folder
#     FOLDER in the documents folder, or in HOME without one, is made and gets
#     the default data file DEFAULT (the repository's copy), an edited file
#     survives the next start, and a folder that cannot be made is an error.
#   launcher_test.sh build-tree LAUNCHER PROGRAM DEFAULT
#     the run command's copy rule: the launcher of the build tree given a
#     working folder makes it and copies the default only where the folder has
#     no file of that name, not even a dangling link.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=launch.sh
. "$here/launch.sh"
export QT_QPA_PLATFORM=offscreen
unset XDG_CONFIG_HOME

mode=${1:-}
case "$mode" in
installed)
  [ "$#" -eq 6 ] || fail "usage: $0 installed CMAKE BUILD PROGRAM FOLDER DEFAULT"
  cmake=$2 build=$3 program=$4 folder_name=$5 default=$6
  command -v xdg-user-dir >/dev/null || fail "xdg-user-dir is missing (scripts/setup.sh test installs xdg-user-dirs)"
  prefix=$scratch/prefix
  "$cmake" --install "$build" --prefix "$prefix" --component "$program" >/dev/null
  name=$(basename "$default")
  desktop=$(ls "$prefix"/share/applications/*.desktop)
  menu_command "$desktop"
  export PATH="$prefix/bin:$PATH"

  echo "== the menu command makes $folder_name in the documents folder and copies the default"
  export HOME=$scratch/home
  mkdir -p "$HOME/.config"
  # As xdg-user-dirs-update writes it on a Hungarian desktop.
  echo 'XDG_DOCUMENTS_DIR="$HOME/Dokumentumok"' >"$HOME/.config/user-dirs.dirs"
  folder=$HOME/Dokumentumok/$folder_name
  launch "$folder" "$prefix/bin/$program" "${menu_command[@]}"
  cmp "$default" "$folder/$name" || fail "$name in $folder is not the default"

  echo "== an edited $name survives the next start"
  printf 'edited by the user\n' >"$folder/$name"
  launch "$folder" "$prefix/bin/$program" "${menu_command[@]}"
  [ "$(cat "$folder/$name")" = "edited by the user" ] || fail "the next start replaced the edited $name"

  echo "== without a documents folder the folder is made in HOME"
  export HOME=$scratch/bare-home
  mkdir -p "$HOME"
  launch "$HOME/$folder_name" "$prefix/bin/$program" "${menu_command[@]}"
  cmp "$default" "$HOME/$folder_name/$name" || fail "$name in $HOME/$folder_name is not the default"

  echo "== a file in the folder's place is refused with a message"
  export HOME=$scratch/blocked-home
  mkdir -p "$HOME"
  : >"$HOME/$folder_name"
  expect_refusal "cannot make the working folder $HOME/$folder_name" "${menu_command[@]}"
  ;;
build-tree)
  [ "$#" -eq 4 ] || fail "usage: $0 build-tree LAUNCHER PROGRAM DEFAULT"
  launcher=$2 program=$3 default=$4
  binary=$(dirname "$launcher")/$program
  name=$(basename "$default")
  folder=$scratch/run/$program

  echo "== a missing working folder is made and gets the default"
  launch "$folder" "$binary" "$launcher" "$folder"
  cmp "$default" "$folder/$name" || fail "$name in $folder is not the default"

  echo "== an edited $name survives the next start"
  printf 'edited by the user\n' >"$folder/$name"
  launch "$folder" "$binary" "$launcher" "$folder"
  [ "$(cat "$folder/$name")" = "edited by the user" ] || fail "the next start replaced the edited $name"

  echo "== a dangling link under the default's name is left alone"
  rm "$folder/$name"
  ln -s "$scratch/elsewhere/$name" "$folder/$name"
  launch "$folder" "$binary" "$launcher" "$folder"
  [ -L "$folder/$name" ] && [ "$(readlink "$folder/$name")" = "$scratch/elsewhere/$name" ] \
    || fail "the dangling link $folder/$name was replaced"
  [ ! -e "$scratch/elsewhere" ] || fail "the copy went through the dangling link"
  ls -A "$folder" | grep -q partial && fail "a temporary copy was left in $folder"

  echo "== more than one argument is a usage error"
  expect_refusal "usage: $program-launch [FOLDER]" "$launcher" "$folder" extra
  ;;
*)
  fail "usage: $0 installed|build-tree ..."
  ;;
esac
echo "all checks passed"
