# Helpers for the test folders.
#
#   orvan_add_test(<name> SOURCES ... [LIBS ...] LABELS unit|widget|e2e [link] [message] [WIDGET])
#     A GoogleTest executable registered with ctest, one ctest entry per test case.
#     WIDGET tests get a QApplication on the offscreen platform (tests/support/widget_main.cpp)
#     and are skipped when the window half is not built.
#
#   orvan_add_fuzz(<name> SOURCE <file> CORPUS <dir> [OPTIONS <libFuzzer flag>...] [LIBS ...])
#     One fuzz target (LLVMFuzzerTestOneInput). In an ORVAN_FUZZ build it becomes a libFuzzer
#     binary, which tools/run_fuzzers.sh runs with its OPTIONS; otherwise it is linked with a
#     replay driver and runs its committed corpus as a ctest with label "fuzz", so every
#     input found once stays a regression test.
#
# Suites: every test executable is also collected into a build target per label
# (suite_unit, suite_widget, suite_e2e, suite_link, suite_message, suite_fuzz) so a
# sanitizer build can build just what it runs.

include(GoogleTest)
find_package(GTest QUIET)
if(ORVAN_WITH_TESTS AND NOT GTest_FOUND)
  message(WARNING "GoogleTest was not found: no test suite is built and ctest runs only the install check. "
                  "Install libgtest-dev and libgmock-dev (tools/deps.sh does) "
                  "and configure again.")
  set(ORVAN_WITH_TESTS OFF)
endif()

function(_orvan_suite_add label target)
  set_property(GLOBAL APPEND PROPERTY ORVAN_SUITE_${label} ${target})
  set_property(GLOBAL APPEND PROPERTY ORVAN_SUITE_LABELS ${label})
endfunction()

# Compile options every test executable shares; the shared precompiled headers are built
# with exactly these, so the suites can reuse them. Test code needs no -O2 and only line
# tables of debug information: both would cost most of a cold build.
set(ORVAN_TEST_DEFINITIONS
  ORVAN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
  ORVAN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
set(ORVAN_TEST_OPTIONS $<$<CONFIG:RelWithDebInfo>:-O1 -g1>)

function(_orvan_test_setup target)
  target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${target} PRIVATE ${ORVAN_TEST_DEFINITIONS})
  target_compile_options(${target} PRIVATE ${ORVAN_TEST_OPTIONS})
endfunction()

# The entry of widget suites (a QApplication on the offscreen platform), compiled once, and
# the two shared precompiled headers: suites without windows and widget suites.
function(_orvan_test_support)
  get_property(done GLOBAL PROPERTY ORVAN_TEST_SUPPORT_DONE)
  if(done OR NOT ORVAN_WITH_TESTS)
    return()
  endif()
  set_property(GLOBAL PROPERTY ORVAN_TEST_SUPPORT_DONE ON)
  if(ORVAN_WITH_UI)
    add_library(orvan_widget_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/widget_main.cpp)
    target_link_libraries(orvan_widget_main PUBLIC orvan_ui GTest::gtest)
    _orvan_test_setup(orvan_widget_main)
  endif()
  if(ORVAN_PCH)
    add_library(orvan_test_pch_unit OBJECT ${CMAKE_SOURCE_DIR}/tests/support/pch_anchor.cpp)
    target_link_libraries(orvan_test_pch_unit PRIVATE orvan_core GTest::gtest GTest::gmock)
    _orvan_test_setup(orvan_test_pch_unit)
    target_precompile_headers(orvan_test_pch_unit PRIVATE ${ORVAN_PCH_CORE} ${ORVAN_PCH_TEST})
    if(ORVAN_WITH_UI)
      add_library(orvan_test_pch_widget OBJECT ${CMAKE_SOURCE_DIR}/tests/support/pch_anchor.cpp)
      target_link_libraries(orvan_test_pch_widget PRIVATE orvan_ui GTest::gtest GTest::gmock)
      _orvan_test_setup(orvan_test_pch_widget)
      target_precompile_headers(orvan_test_pch_widget PRIVATE ${ORVAN_PCH_CORE} ${ORVAN_PCH_UI} ${ORVAN_PCH_TEST})
    endif()
  endif()
endfunction()

# Only sources that declare Q_OBJECT need moc; running it over every suite costs seconds each.
function(_orvan_needs_moc out)
  set(found OFF)
  foreach(src IN LISTS ARGN)
    get_filename_component(path ${src} ABSOLUTE)
    if(EXISTS ${path})
      file(STRINGS ${path} hits REGEX "Q_OBJECT")
      if(hits)
        set(found ON)
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

function(orvan_add_test name)
  if(NOT ORVAN_WITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "WIDGET" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_WIDGET AND NOT ORVAN_WITH_UI)
    return()
  endif()
  _orvan_test_support()
  add_executable(${name} ${T_SOURCES})
  _orvan_needs_moc(moc ${T_SOURCES})
  set_target_properties(${name} PROPERTIES AUTOMOC ${moc})
  if(T_WIDGET)
    target_link_libraries(${name} PRIVATE orvan_widget_main orvan_ui GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  _orvan_test_setup(${name})
  if(ORVAN_PCH)
    # A suite that links the widget library shares the widget header; every other the unit one.
    # Suites of the stand-alone filter library and those with C sources keep their own
    # plain compile.
    set(pch "")
    if(T_WIDGET OR orvan_ui IN_LIST T_LIBS)
      set(pch orvan_test_pch_widget)
    elseif(orvan_core IN_LIST T_LIBS OR orvan_sim IN_LIST T_LIBS)
      set(pch orvan_test_pch_unit)
    endif()
    foreach(src IN LISTS T_SOURCES)
      if(src MATCHES "\\.c$")
        set(pch "")
      endif()
    endforeach()
    if(pch)
      target_precompile_headers(${name} REUSE_FROM ${pch})
    endif()
  endif()
  gtest_discover_tests(${name} TEST_LIST ${name}_TESTS DISCOVERY_TIMEOUT 120 DISCOVERY_MODE PRE_TEST)
  # gtest_discover_tests flattens list-valued properties, so labels and environment are
  # applied by a script of our own that ctest reads after the discovered list.
  set(props "${CMAKE_CURRENT_BINARY_DIR}/${name}_properties.cmake")
  file(WRITE ${props}
    "if(${name}_TESTS)\n"
    "  set_tests_properties(\${${name}_TESTS} PROPERTIES LABELS \"${T_LABELS}\"\n"
    "    ENVIRONMENT \"QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=1\")\n"
    "endif()\n")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${props})
  foreach(label IN LISTS T_LABELS)
    _orvan_suite_add(${label} ${name})
  endforeach()
endfunction()

function(orvan_add_fuzz name)
  cmake_parse_arguments(F "" "SOURCE;CORPUS" "LIBS;OPTIONS" ${ARGN})
  if(ORVAN_FUZZ)
    add_executable(${name} ${F_SOURCE})
    target_link_libraries(${name} PRIVATE ${F_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    list(JOIN F_OPTIONS " " options)
    set_property(GLOBAL APPEND PROPERTY ORVAN_FUZZERS "${name}|${F_CORPUS}|${options}")
    _orvan_suite_add(fuzz ${name})
  elseif(ORVAN_WITH_TESTS)
    add_executable(${name}_replay ${F_SOURCE} ${CMAKE_SOURCE_DIR}/tests/support/fuzz_replay_main.cpp)
    target_link_libraries(${name}_replay PRIVATE ${F_LIBS})
    target_include_directories(${name}_replay PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
    add_test(NAME ${name}.corpus COMMAND ${name}_replay ${F_CORPUS})
    set_tests_properties(${name}.corpus PROPERTIES LABELS fuzz)
    _orvan_suite_add(fuzz ${name}_replay)
  endif()
endfunction()

function(orvan_finish_suites)
  get_property(labels GLOBAL PROPERTY ORVAN_SUITE_LABELS)
  if(labels)
    list(REMOVE_DUPLICATES labels)
  endif()
  foreach(label unit widget e2e link message fuzz)
    get_property(targets GLOBAL PROPERTY ORVAN_SUITE_${label})
    add_custom_target(suite_${label})
    if(targets)
      add_dependencies(suite_${label} ${targets})
    endif()
  endforeach()
  # The fuzz runner script reads this list: one "binary|corpus|options" line per target.
  get_property(fuzzers GLOBAL PROPERTY ORVAN_FUZZERS)
  set(lines "")
  foreach(f IN LISTS fuzzers)
    string(APPEND lines "${f}\n")
  endforeach()
  file(WRITE ${CMAKE_BINARY_DIR}/fuzzers.txt "${lines}")
endfunction()
