# Installs the filter component into PREFIX and checks the library and the header.
# Arguments: BUILD_DIR, PREFIX, HEADER.
include(${CMAKE_CURRENT_LIST_DIR}/../support/install_prefix.cmake)
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component filter
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  fail("cmake --install failed")
endif()
file(GLOB_RECURSE libraries ${PREFIX}/lib*/libfilter.so)
if(NOT libraries)
  fail("libfilter.so was not installed under ${PREFIX}")
endif()
file(READ ${HEADER} expected)
file(READ ${PREFIX}/include/filter/filter.h installed)
if(NOT installed STREQUAL expected)
  fail("include/filter/filter.h was not installed")
endif()
file(REMOVE_RECURSE ${PREFIX})
