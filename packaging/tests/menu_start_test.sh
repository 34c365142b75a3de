#!/usr/bin/env bash
# Tests of a program's menu start ("PROGRAM --folder [FOLDER]") with the real
# program on the offscreen platform; each start is checked through /proc (the
# program runs in the expected working folder) and the program is ended after
# the check.
#
#   menu_start_test.sh installed CMAKE BUILD PROGRAM FOLDER DEFAULT
#     installs the program's component from BUILD into a scratch prefix and
#     runs the menu entry's command there with a fresh HOME: the folder FOLDER
#     in the documents folder, or in HOME without one, is made and gets the
#     default data file DEFAULT (the repository's copy), an edited file
#     survives the next start, the documents folder is taken as written
#     (blanks kept, no patterns expanded) and only when it exists, and a
#     folder that cannot be made, or a HOME that is empty, relative or
#     missing, is said on standard error and in a box.
#   menu_start_test.sh build-tree PROGRAM_BINARY DEFAULT
#     the run command's copy rule: the program of the build tree given a
#     working folder makes it and copies the default only where the folder has
#     no entry of that name, not even a dangling link, and never writes
#     through a link that stands where its temporary copy goes.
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
  prefix=$scratch/prefix
  "$cmake" --install "$build" --prefix "$prefix" --component "$program" >/dev/null
  name=$(basename "$default")
  launch_default=$name
  desktop=$(ls "$prefix"/share/applications/*.desktop)
  menu_command "$desktop"
  export PATH="$prefix/bin:$PATH"
  binary=$prefix/bin/$program

  # new_home PATH [DOCUMENTS_LINE]: a fresh HOME at PATH, with the documents
  # folder's line of user-dirs.dirs as xdg-user-dirs-update writes it.
  new_home() {
    export HOME=$1
    mkdir -p "$HOME/.config"
    [ "$#" -lt 2 ] || printf 'XDG_DOCUMENTS_DIR="%s"\n' "$2" >"$HOME/.config/user-dirs.dirs"
  }

  echo "== the menu command makes $folder_name in the documents folder and copies the default"
  # As on a Hungarian desktop.
  new_home "$scratch/home" '$HOME/Dokumentumok'
  mkdir "$HOME/Dokumentumok"
  folder=$HOME/Dokumentumok/$folder_name
  launch "$folder" "$binary" "${menu_command[@]}"
  cmp "$default" "$folder/$name" || fail "$name in $folder is not the default"

  echo "== an edited $name survives the next start"
  printf 'edited by the user\n' >"$folder/$name"
  launch "$folder" "$binary" "${menu_command[@]}"
  [ "$(cat "$folder/$name")" = "edited by the user" ] || fail "the next start replaced the edited $name"

  echo "== without a documents folder the folder is made in HOME"
  new_home "$scratch/bare-home"
  launch "$HOME/$folder_name" "$binary" "${menu_command[@]}"
  cmp "$default" "$HOME/$folder_name/$name" || fail "$name in $HOME/$folder_name is not the default"

  echo "== a documents folder that is set up but missing leaves HOME"
  new_home "$scratch/moved-home" '$HOME/Documents'
  launch "$HOME/$folder_name" "$binary" "${menu_command[@]}"
  [ ! -e "$HOME/Documents" ] || fail "the missing documents folder was made"

  echo "== blanks in the home folder are kept"
  new_home "$scratch/two  spaces" '$HOME/My  Documents'
  mkdir "$HOME/My  Documents"
  launch "$HOME/My  Documents/$folder_name" "$binary" "${menu_command[@]}"
  [ ! -e "$scratch/two spaces" ] || fail "a folder with the blanks collapsed was made"

  echo "== a pattern in the documents folder is not expanded"
  new_home "$scratch/pattern-home" '$HOME/Doku*'
  mkdir "$HOME/Dokumentumok"
  launch "$HOME/$folder_name" "$binary" "${menu_command[@]}"
  [ ! -e "$HOME/Dokumentumok/$folder_name" ] || fail "the pattern was expanded"

  echo "== a file in the folder's place is refused on standard error and in a box"
  new_home "$scratch/blocked-home"
  : >"$HOME/$folder_name"
  expect_failure_box "Nem sikerült létrehozni a munkamappát:" "${menu_command[@]}"
  grep -qF "$HOME/$folder_name" "$scratch/failure.log" || fail "the message does not name the folder"
  [ -f "$HOME/$folder_name" ] && [ ! -s "$HOME/$folder_name" ] || fail "the file in the folder's place was changed"

  echo "== a HOME that is empty, relative or missing is refused in a box and never made"
  mkdir -p "$scratch/cwd"
  for home in "" "relative/home" "$scratch/no-such-home"; do
    (cd "$scratch/cwd" && HOME=$home expect_failure_box "A saját mappa (HOME) nem használható munkamappának:" \
      "${menu_command[@]}")
  done
  [ -z "$(ls -A "$scratch/cwd")" ] || fail "a relative HOME made folders: $(ls -A "$scratch/cwd")"
  [ ! -e "$scratch/no-such-home" ] || fail "the missing HOME was made"
  ;;
build-tree)
  [ "$#" -eq 3 ] || fail "usage: $0 build-tree PROGRAM_BINARY DEFAULT"
  binary=$2 default=$3
  program=$(basename "$binary")
  name=$(basename "$default")
  launch_default=$name
  folder=$scratch/run/$program

  echo "== a missing working folder is made and gets the default"
  launch "$folder" "$binary" "$binary" --folder "$folder"
  cmp "$default" "$folder/$name" || fail "$name in $folder is not the default"

  echo "== an edited $name survives the next start"
  printf 'edited by the user\n' >"$folder/$name"
  launch "$folder" "$binary" "$binary" --folder="$folder"
  [ "$(cat "$folder/$name")" = "edited by the user" ] || fail "the next start replaced the edited $name"

  echo "== a dangling link under the default's name is left alone"
  rm "$folder/$name"
  ln -s "$scratch/elsewhere/$name" "$folder/$name"
  launch "$folder" "$binary" "$binary" --folder "$folder"
  [ -L "$folder/$name" ] && [ "$(readlink "$folder/$name")" = "$scratch/elsewhere/$name" ] \
    || fail "the dangling link $folder/$name was replaced"
  [ ! -e "$scratch/elsewhere" ] || fail "the copy went through the dangling link"
  if ls -A "$folder" | grep -q partial; then fail "a temporary copy was left in $folder"; fi

  echo "== a link where the temporary copy goes is not written through"
  rm "$folder/$name"
  printf 'not to be overwritten\n' >"$scratch/victim"
  ln -s "$scratch/victim" "$folder/.$name.partial"
  ln -s "$scratch/nowhere" "$folder/.$name.1.partial"
  launch "$folder" "$binary" "$binary" --folder "$folder"
  [ "$(cat "$scratch/victim")" = "not to be overwritten" ] || fail "the copy was written through the link"
  [ "$(readlink "$folder/.$name.partial")" = "$scratch/victim" ] || fail "the link was replaced"
  [ ! -e "$scratch/nowhere" ] || fail "the copy went through the dangling link"
  cmp "$default" "$folder/$name" || fail "$name in $folder is not the default"
  [ "$(ls -A "$folder" | grep -c partial)" -eq 2 ] || fail "a temporary copy was left in $folder"

  echo "== a relative folder is taken from the current folder"
  (cd "$scratch" && launch "$scratch/relative/$program" "$binary" "$binary" --folder "relative/$program")

  echo "== wrong arguments are a usage error"
  expect_refusal 2 "usage: $program [--folder [FOLDER]]" "$binary" --folder "$folder" extra other
  expect_refusal 2 "unknown argument \"--fodler\"" "$binary" --fodler
  expect_refusal 0 "--folder FOLDER" "$binary" --help
  ;;
*)
  fail "usage: $0 installed|build-tree ..."
  ;;
esac
echo "all checks passed"
