# SPDX-License-Identifier: MIT
# Whether the Python package (python/) can be built here, and with what: Debian's interpreter
# (PyQt6 and sip's tools are Debian packages of /usr/bin/python3, which need not be the
# python3 first on the PATH), PyQt6 with its .sip files, and sip. FIXADIAL_PYTHON is on by
# default where all of that is installed; asked for where it is not, the configure stops and
# says what is missing.
set(FIXADIAL_PYTHON_EXECUTABLE /usr/bin/python3 CACHE FILEPATH
    "The Python interpreter the Python package is built for and tested with")
set(FIXADIAL_PYQT6_SIP_DIR "" CACHE PATH
    "PyQt6's .sip files (holding QtWidgets/QtWidgetsmod.sip); empty: looked for beside PyQt6")

# A sanitizer build's binding is instrumented, the interpreter that loads it is not: ASan's
# run-time must then come first in the process (LD_PRELOAD), and leaks are not checked, since
# the interpreter keeps its objects to the end by design. Every Python run of such a build (the
# tests, the install and package tests, the example) takes FIXADIAL_PYTHON_SANITIZER_ENVIRONMENT.
# GCC's run-time is a shared library to preload; clang's, linked into programs, is not.
set(FIXADIAL_PYTHON_SANITIZER_ENVIRONMENT "")
set(FIXADIAL_PYTHON_PROBLEM "")
if(FIXADIAL_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so
                  OUTPUT_VARIABLE asan_runtime OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${asan_runtime}" AND EXISTS "${asan_runtime}")
    set(FIXADIAL_PYTHON_SANITIZER_ENVIRONMENT LD_PRELOAD=${asan_runtime}
        ASAN_OPTIONS=detect_leaks=0:abort_on_error=1)
  else()
    string(CONCAT FIXADIAL_PYTHON_PROBLEM "a sanitizer build's Python runs preload ASan's "
           "run-time, and ${CMAKE_CXX_COMPILER} -print-file-name=libasan.so names no file "
           "('${asan_runtime}')")
  endif()
elseif(FIXADIAL_SANITIZE)
  string(CONCAT FIXADIAL_PYTHON_PROBLEM "a sanitizer build's Python runs preload ASan's "
         "run-time as GCC builds it, a shared library; ${CMAKE_CXX_COMPILER_ID}'s is linked "
         "into programs")
endif()

if(FIXADIAL_PYTHON_PROBLEM)
  # Said already.
elseif(NOT FIXADIAL_WITH_QT)
  set(FIXADIAL_PYTHON_PROBLEM "the Python package is the widget's, and FIXADIAL_WITH_QT is off")
elseif(NOT EXISTS ${FIXADIAL_PYTHON_EXECUTABLE})
  set(FIXADIAL_PYTHON_PROBLEM
      "FIXADIAL_PYTHON_EXECUTABLE: no interpreter at ${FIXADIAL_PYTHON_EXECUTABLE}")
else()
  execute_process(
    COMMAND ${FIXADIAL_PYTHON_EXECUTABLE} ${PROJECT_SOURCE_DIR}/python/find_pyqt6.py
            ${FIXADIAL_PYQT6_SIP_DIR}
    RESULT_VARIABLE probe_result OUTPUT_VARIABLE probe_output ERROR_VARIABLE probe_error
    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(probe_result EQUAL 0)
    foreach(key bindings abi limited_api)
      string(REGEX MATCH "(^|\n)${key}=([^\n]*)" line "${probe_output}")
      set(FIXADIAL_PYQT6_${key} "${CMAKE_MATCH_2}")
    endforeach()
  else()
    set(FIXADIAL_PYTHON_PROBLEM "${probe_error}")
  endif()
endif()

set(python_default ON)
if(FIXADIAL_PYTHON_PROBLEM)
  set(python_default OFF)
endif()
option(FIXADIAL_PYTHON "Build the Python package fixadial (PyQt6) and its tests" ${python_default})
if(FIXADIAL_PYTHON AND FIXADIAL_PYTHON_PROBLEM)
  message(FATAL_ERROR "FIXADIAL_PYTHON is on, but ${FIXADIAL_PYTHON_PROBLEM}")
endif()
if(NOT FIXADIAL_PYTHON AND FIXADIAL_PYTHON_PROBLEM)
  message(STATUS "The Python package is not built: ${FIXADIAL_PYTHON_PROBLEM}")
endif()

