# Helpers that give every folder its own library target.
#
# Platform modules expose platform/<name>/include (headers under wf/<name>/);
# their src/ stays private. Game modules keep their headers beside their
# sources and are reachable as "<folder>/<file>.h" only by targets that link
# them: each gets an include root in the build tree holding one link to its
# own folder, so an undeclared dependency fails to compile.
#
# Component types register themselves from static initialisers, so a module's
# archive is always linked whole (the wf::<name> / game::<name> targets).

set(WF_WARNINGS -Wall -Wextra -Wpedantic)
# GCC 12 at -O3 reports string concatenations such as `"x" + std::string`
# as overlapping copies (GCC bug 105329, a false positive in its own headers).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND WF_WARNINGS -Wno-restrict)
endif()

function(_wf_archive target alias)
  add_library(${target} INTERFACE)
  target_link_libraries(${target} INTERFACE
    "$<LINK_LIBRARY:WHOLE_ARCHIVE,${target}_archive>")
  add_library(${alias} ALIAS ${target})
endfunction()

function(wf_platform_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(wf_${name}_archive STATIC ${ARG_SOURCES})
  target_include_directories(wf_${name}_archive
    PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/include
    PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/src)
  target_compile_options(wf_${name}_archive PRIVATE ${WF_WARNINGS})
  target_link_libraries(wf_${name}_archive PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  _wf_archive(wf_${name} wf::${name})
endfunction()

function(wf_game_module name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  set(root ${CMAKE_BINARY_DIR}/include_roots/${name})
  file(MAKE_DIRECTORY ${root})
  if(NOT EXISTS ${root}/${name})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${name} SYMBOLIC)
  endif()
  add_library(game_${name}_archive STATIC ${ARG_SOURCES})
  target_include_directories(game_${name}_archive PUBLIC ${root})
  target_compile_options(game_${name}_archive PRIVATE ${WF_WARNINGS})
  target_link_libraries(game_${name}_archive PUBLIC ${ARG_DEPS})
  _wf_archive(game_${name} game::${name})
endfunction()

# A GoogleTest executable registered with CTest.
function(wf_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  # Test bodies are built unoptimised: the code under test keeps its own
  # optimisation, and optimising the assertion macros triples the suite's
  # build time for no gain in what the tests find.
  target_compile_options(${name} PRIVATE ${WF_WARNINGS} -O0)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gmock GTest::gtest_main)
  add_dependencies(${name} wf_fonts)  # tests draw text with the data folder's fonts
  target_compile_definitions(${name} PRIVATE
    WF_SOURCE_DIR="${CMAKE_SOURCE_DIR}" WF_BINARY_DIR="${CMAKE_BINARY_DIR}")
  include(GoogleTest)
  # Parameterised tests keep their own short names: without NO_PRETTY_VALUES
  # ctest appends each case's printed value (often the bytes of a struct),
  # padding every line of its output to the longest.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "WF_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()
