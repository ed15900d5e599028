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

function(_orvan_suite_add label target)
  set_property(GLOBAL APPEND PROPERTY ORVAN_SUITE_${label} ${target})
  set_property(GLOBAL APPEND PROPERTY ORVAN_SUITE_LABELS ${label})
endfunction()

function(orvan_add_test name)
  if(NOT ORVAN_WITH_TESTS)
    return()
  endif()
  cmake_parse_arguments(T "WIDGET" "" "SOURCES;LIBS;LABELS" ${ARGN})
  if(T_WIDGET AND NOT ORVAN_WITH_UI)
    return()
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_WIDGET)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/support/widget_main.cpp)
    target_link_libraries(${name} PRIVATE orvan_ui GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main GTest::gmock)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    ORVAN_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/data"
    ORVAN_TEST_OUTPUT_DIR="${CMAKE_BINARY_DIR}/test-output")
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
