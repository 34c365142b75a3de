# add_desktop_program(<target> FOLDER <folder> ID <id> DATA <file>...)
#
# Makes the program <target> a desktop program: links it with the desktop
# start-up (desktop/DesktopStart.h), builds its icon into it, and adds the
# install rules, all in the install component <target>, from which one
# Debian package is made:
#   bin/<target>                   the program; its menu entry starts it as
#                                  "<target> --folder", in <folder> of the
#                                  user's documents folder
#   share/<target>/                the default data files (DATA), which
#                                  --folder copies into a folder that lacks them
#   share/applications/<id>.desktop, share/metainfo/<id>.metainfo.xml
#   share/icons/hicolor/scalable/apps/<id>.svg, and PNG renderings of it
#                                  at the usual hicolor sizes, made here
#   share/man/man1/<target>.1.gz
#   share/doc/<target>/copyright, changelog.gz
# The desktop entry, metainfo, SVG and manual page come from desktop/ beside
# the caller's CMakeLists.txt, named after <id> and <target>. The PNG
# renderings up to 128 pixels are also the program's built-in icon, the
# resources :/icons/<id>/<size>x<size>/<id>.png (DesktopIdentity.h), for a
# desktop whose icon theme lacks the installed one.
#
# The build tree gets the layout the program relies on, too: the defaults in
# share/<target>/ of the build folder, one level above the program's folder,
# so that "<target> --folder FOLDER" finds them there as it does under an
# installation's prefix.
include_guard(GLOBAL)

# The install rules, menu entries, icons, manual pages and packages are for
# Linux desktops; on Windows the programs get their icon and version as a
# resource, and scripts/windows.sh lays out and installs them.
if(WIN32)
  include(${CMAKE_CURRENT_LIST_DIR}/WindowsProgram.cmake)
  function(add_desktop_program target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;ID" "DATA")
    add_windows_program(${target} ID ${arg_ID} DATA ${arg_DATA})
  endfunction()
  return()
endif()

find_program(RSVG_CONVERT rsvg-convert)
if(NOT RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert renders the icons; it is in the Debian package librsvg2-bin "
    "(scripts/setup.sh installs it)")
endif()
find_program(GZIP gzip REQUIRED)

set(PACKAGE_MAINTAINER "Kalvo and Grevan maintainers <maintainers@users.noreply.c-seed-94b1ba89.example>"
  CACHE STRING "The maintainer named in the Debian packages and their changelog")

set(DESKTOP_ICON_SIZES 16 22 24 32 48 64 128 256)
set(DESKTOP_PACKAGING_DIR ${CMAKE_CURRENT_LIST_DIR})

function(add_desktop_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FOLDER;ID" "DATA")
  set(component ${target})
  set(desktop ${CMAKE_CURRENT_SOURCE_DIR}/desktop)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/desktop)
  set(svg ${desktop}/${arg_ID}.svg)

  target_link_libraries(${target} PRIVATE desktop_plumbing)
  install(TARGETS ${target} RUNTIME DESTINATION bin COMPONENT ${component})

  foreach(file IN LISTS arg_DATA)
    get_filename_component(name ${file} NAME)
    configure_file(${file} ${PROJECT_BINARY_DIR}/share/${target}/${name} COPYONLY)
  endforeach()
  install(FILES ${arg_DATA} DESTINATION share/${target} COMPONENT ${component})

  install(FILES ${desktop}/${arg_ID}.desktop DESTINATION share/applications COMPONENT ${component})
  install(FILES ${desktop}/${arg_ID}.metainfo.xml DESTINATION share/metainfo COMPONENT ${component})
  install(FILES ${svg} DESTINATION share/icons/hicolor/scalable/apps COMPONENT ${component})

  set(made)
  set(pngs)
  foreach(size IN LISTS DESKTOP_ICON_SIZES)
    set(png ${out}/icons/${size}x${size}/${arg_ID}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${RSVG_CONVERT} --width ${size} --height ${size} --output ${png} ${svg}
      DEPENDS ${svg}
      COMMENT "Rendering ${arg_ID}.svg at ${size}x${size}"
      VERBATIM)
    install(FILES ${png} DESTINATION share/icons/hicolor/${size}x${size}/apps COMPONENT ${component})
    file(MAKE_DIRECTORY ${out}/icons/${size}x${size})
    list(APPEND made ${png})
    # Up to 128 pixels, what window managers draw: every window sends its
    # icon to the X server when it is made, and 256 pixels would be three
    # times all the others together.
    if(size LESS_EQUAL 128)
      list(APPEND pngs ${png})
    endif()
  endforeach()
  qt_add_resources(${target} ${target}_icon PREFIX /icons/${arg_ID} BASE ${out}/icons FILES ${pngs})

  # Manual pages and the changelog are installed compressed, as Debian has
  # them; -n keeps the name and time out, so the result depends on the text only.
  set(PACKAGE ${target})
  configure_file(${DESKTOP_PACKAGING_DIR}/changelog.in ${out}/doc/changelog @ONLY)
  configure_file(${desktop}/${target}.1 ${out}/man/${target}.1 COPYONLY)
  foreach(text man/${target}.1 doc/changelog)
    add_custom_command(OUTPUT ${out}/${text}.gz
      COMMAND ${GZIP} -9nkf ${out}/${text}
      DEPENDS ${out}/${text}
      VERBATIM)
    list(APPEND made ${out}/${text}.gz)
  endforeach()
  install(FILES ${out}/man/${target}.1.gz DESTINATION share/man/man1 COMPONENT ${component})
  install(FILES ${DESKTOP_PACKAGING_DIR}/copyright ${out}/doc/changelog.gz
    DESTINATION share/doc/${target} COMPONENT ${component})

  add_custom_target(${target}_desktop_files ALL DEPENDS ${made})

  if(BUILD_TESTING)
    list(GET arg_DATA 0 default)
    get_filename_component(default ${default} ABSOLUTE)
    set(tests ${DESKTOP_PACKAGING_DIR}/tests)
    add_test(NAME ${target}_menu_files_valid
      COMMAND bash ${tests}/validate_test.sh ${desktop}/${arg_ID}.desktop ${desktop}/${arg_ID}.metainfo.xml)
    add_test(NAME ${target}_menu_start
      COMMAND bash ${tests}/menu_start_test.sh installed ${CMAKE_COMMAND} ${PROJECT_BINARY_DIR}
        ${target} ${arg_FOLDER} ${default})
    add_test(NAME ${target}_run_command_copy_rule
      COMMAND bash ${tests}/menu_start_test.sh build-tree $<TARGET_FILE:${target}> ${default})
    set_tests_properties(${target}_menu_start ${target}_run_command_copy_rule
      PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen TIMEOUT 120)
  endif()
endfunction()
