# SPDX-License-Identifier: MIT
# cmake -DDOXYGEN=doxygen -DCONFIG=Doxyfile -DWARNINGS=warnings.txt -P RunDoxygen.cmake: runs
# Doxygen, prints the warnings it wrote to their file, and fails as Doxygen does.
execute_process(COMMAND ${DOXYGEN} ${CONFIG} RESULT_VARIABLE result)
if(EXISTS ${WARNINGS})
  file(READ ${WARNINGS} warnings)
  if(warnings)
    message("${warnings}")
  endif()
endif()
if(NOT result EQUAL 0)
  message(FATAL_ERROR "Doxygen failed (${result}): see the warnings above")
endif()
