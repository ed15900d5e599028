# Installs the filter component into PREFIX and checks the library and the header.
# Arguments: BUILD_DIR, PREFIX, HEADER.
file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --component filter
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
file(GLOB_RECURSE libraries ${PREFIX}/lib*/libfilter.so)
if(NOT libraries)
  message(FATAL_ERROR "libfilter.so was not installed under ${PREFIX}")
endif()
file(READ ${HEADER} expected)
file(READ ${PREFIX}/include/filter/filter.h installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "include/filter/filter.h was not installed")
endif()
