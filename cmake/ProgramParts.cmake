# Helpers for the folders of both programs and the desktop plumbing.

# add_checks([TESTS_FOR_TOOLS]): the current folder's tests/, bench/ and
# fuzz/, each where its option asks for it (and where the folder exists);
# with TESTS_FOR_TOOLS the tests' support is built for the benchmarks and
# fuzz targets too.
function(add_checks)
  cmake_parse_arguments(ARG "TESTS_FOR_TOOLS" "" "" ${ARGN})
  if(BUILD_TESTING OR (ARG_TESTS_FOR_TOOLS AND (BUILD_FUZZERS OR BUILD_BENCHMARKS)))
    add_subdirectory(tests)
  endif()
  if(BUILD_BENCHMARKS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/bench)
    add_subdirectory(bench)
  endif()
  if(BUILD_FUZZERS AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/fuzz)
    add_subdirectory(fuzz)
  endif()
endfunction()

# add_platform_sources(TARGET POSIX files... WINDOWS files...): the
# platform's variant files of TARGET, as ninja keeps -posix and -win32 files.
function(add_platform_sources target)
  cmake_parse_arguments(ARG "" "" "POSIX;WINDOWS" ${ARGN})
  if(WIN32)
    target_sources(${target} PRIVATE ${ARG_WINDOWS})
  else()
    target_sources(${target} PRIVATE ${ARG_POSIX})
  endif()
endfunction()
