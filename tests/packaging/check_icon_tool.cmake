# Draws the icon as the build does, on a host without XDG_RUNTIME_DIR and with a temporary
# folder of this run's own: afterwards the folder holds the icon and nothing else (Qt makes
# a runtime folder there when it has none given).
# Arguments: TOOL, WORK.
string(RANDOM LENGTH 12 run)
set(temp ${WORK}/${run})
file(REMOVE_RECURSE ${temp})
file(MAKE_DIRECTORY ${temp})
execute_process(COMMAND ${CMAKE_COMMAND} -E env --unset=XDG_RUNTIME_DIR TMPDIR=${temp} ${TOOL} ${temp}/icon.png 64
                RESULT_VARIABLE rc)
file(GLOB left RELATIVE ${temp} ${temp}/*)
file(REMOVE_RECURSE ${temp})
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the icon tool failed: ${rc}")
endif()
if(NOT left STREQUAL "icon.png")
  message(FATAL_ERROR "the icon tool left behind in the temporary folder: ${left}")
endif()
