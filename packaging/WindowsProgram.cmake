# add_windows_program(<target> ID <id> DATA <file>...)
#
# Makes <target> a Windows GUI program (no console window) linked with the
# desktop start-up, with a resource of its icon and version: the icon is
# drawn at build time from desktop/<id>.svg beside the caller's
# CMakeLists.txt (rsvg-convert, then icoutils' icotool), the description
# is the menu entry's GenericName. The defaults (DATA) go to share/<target>/
# of the build folder, one level above the program's, where
# "<target> --folder" looks for them, as a deployment lays them out.
include_guard(GLOBAL)
enable_language(RC)

find_program(RSVG_CONVERT rsvg-convert)
find_program(ICOTOOL icotool)
if(NOT RSVG_CONVERT OR NOT ICOTOOL)
  message(FATAL_ERROR "the programs' icons are drawn with rsvg-convert (Debian package librsvg2-bin) "
    "and icotool (icoutils); scripts/setup.sh test installs them")
endif()
set(WINDOWS_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

function(add_windows_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "ID" "DATA")
  set(desktop ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/windows)
  set(svg ${desktop}/${arg_ID}.svg)
  target_link_libraries(${target} PRIVATE desktop_plumbing)
  set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)

  set(pngs)
  foreach(size 16 24 32 48 64 256)
    set(png ${out}/${target}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND pngs ${png})
  endforeach()
  set(ico ${out}/${target}.ico)
  # 256 pixels is kept as PNG inside the icon, as Windows' own icons have it.
  list(POP_BACK pngs big)
  add_custom_command(OUTPUT ${ico}
    COMMAND ${ICOTOOL} --create --output=${ico} ${pngs} --raw=${big}
    DEPENDS ${pngs} ${big}
    COMMENT "Drawing ${target}.ico from ${arg_ID}.svg" VERBATIM)

  file(STRINGS ${desktop}/${arg_ID}.desktop description REGEX "^GenericName=")
  string(REPLACE "GenericName=" "" description "${description}")
  file(STRINGS ${desktop}/${arg_ID}.desktop name REGEX "^Name=")
  string(REGEX REPLACE "^Name=([A-Za-z]+).*" "\\1" name "${name}")
  configure_file(${WINDOWS_PACKAGING_DIR}/program.rc.in ${out}/${target}.rc @ONLY)
  set_source_files_properties(${out}/${target}.rc PROPERTIES OBJECT_DEPENDS ${ico})
  target_sources(${target} PRIVATE ${out}/${target}.rc)

  foreach(file IN LISTS arg_DATA)
    get_filename_component(file_name ${file} NAME)
    configure_file(${file} ${PROJECT_BINARY_DIR}/share/${target}/${file_name} COPYONLY)
  endforeach()
endfunction()
