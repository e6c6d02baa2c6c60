# SPDX-License-Identifier: MIT
# How a test and a benchmark are added: each says on its own line what it is made of, what it
# links, where it runs and how often; nothing is decided by a file's name.
#
# fixadial_add_test(NAME name
#     [SOURCES file...]        a GoogleTest program of these files (default: name.cpp)
#     [COMMAND command arg...] or a command to run instead of a program (a script)
#     [LINK library...]        what the program links, besides GoogleTest and GoogleMock
#     [MAIN gtest|qt|qtgui]    the program's main: GoogleTest's (the default), or the Qt tests'
#                              (tests/qt/qt_test_main.cpp: a QApplication before any test; or
#                              qt_gui_test_main.cpp: a QGuiApplication and no QApplication)
#     [LABELS label...]        ctest -L picks by these; a test run whole has its NAME as one too
#     [ENVIRONMENT VAR=value...]
#     [WRAPPER command...]     runs the program or command inside this one (a virtual X server)
#     [RUNS suffix VAR=value...] runs it once per pair, as NAME_suffix with VAR=value added
#     [DEPENDS target...]      what else must be built before it runs (the program a script drives)
#     [TIMEOUT seconds]        default 60
#     [SKIP_RETURN_CODE code]  the exit code that means "cannot run here", not a failure
#     [RESOURCE_LOCK name])    tests holding the same lock take turns
#
# A program without WRAPPER or RUNS has each of its GoogleTest cases a test of its own, named
# NAME.Suite.Case (one label and one environment variable at most); a program with them, and a
# command, is one test (per run). Every test gets a target build_NAME that builds what it needs:
# scripts/run-test.sh NAME builds that alone and runs the test.
function(fixadial_add_test)
  cmake_parse_arguments(ARG "" "NAME;MAIN;TIMEOUT;SKIP_RETURN_CODE;RESOURCE_LOCK"
                        "SOURCES;COMMAND;LINK;LABELS;ENVIRONMENT;WRAPPER;RUNS;DEPENDS" ${ARGN})
  set(name ${ARG_NAME})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 60)
  endif()
  set(labels ${ARG_LABELS} ${name})

  add_custom_target(build_${name})
  if(ARG_DEPENDS)
    add_dependencies(build_${name} ${ARG_DEPENDS})
  endif()
  if(ARG_COMMAND)
    set(command ${ARG_COMMAND})
  else()
    if(NOT ARG_SOURCES)
      set(ARG_SOURCES ${name}.cpp)
    endif()
    if(ARG_MAIN STREQUAL "qt")
      list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/qt/qt_test_main.cpp)
      set(main)
    elseif(ARG_MAIN STREQUAL "qtgui")
      list(APPEND ARG_SOURCES ${PROJECT_SOURCE_DIR}/tests/qt/qt_gui_test_main.cpp)
      set(main)
    else()
      set(main GTest::gtest_main)
    endif()
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LINK} GTest::gtest GTest::gmock ${main})
    fixadial_target_warnings(${name})
    add_dependencies(build_${name} ${name})
    set(command $<TARGET_FILE:${name}>)
    if(NOT ARG_WRAPPER AND NOT ARG_RUNS)
      # Each case a test, named after its program (test_input.Suite.Case). The discovery
      # takes one value for each property: the test's label and environment are one each.
      list(LENGTH ARG_LABELS label_count)
      list(LENGTH ARG_ENVIRONMENT environment_count)
      if(label_count GREATER 1 OR environment_count GREATER 1)
        message(FATAL_ERROR "${name}: a program whose cases are tests takes one label and one "
                            "environment variable")
      endif()
      set(properties TIMEOUT ${ARG_TIMEOUT})
      if(ARG_LABELS)
        list(APPEND properties LABELS ${ARG_LABELS})
      endif()
      if(ARG_ENVIRONMENT)
        list(APPEND properties ENVIRONMENT ${ARG_ENVIRONMENT})
      endif()
      gtest_discover_tests(${name} TEST_PREFIX "${name}." DISCOVERY_TIMEOUT 60
                           PROPERTIES ${properties})
      return()
    endif()
  endif()

  # One test, or one per run.
  set(runs "" "")
  if(ARG_RUNS)
    set(runs ${ARG_RUNS})
  endif()
  list(LENGTH runs count)
  math(EXPR last "${count} - 1")
  foreach(i RANGE 0 ${last} 2)
    math(EXPR j "${i} + 1")
    list(GET runs ${i} suffix)
    list(GET runs ${j} variable)
    set(test ${name})
    if(suffix)
      set(test ${name}_${suffix})
    endif()
    add_test(NAME ${test} COMMAND ${ARG_WRAPPER} ${command})
    set_property(TEST ${test} PROPERTY TIMEOUT ${ARG_TIMEOUT})
    set_property(TEST ${test} PROPERTY LABELS ${labels})
    set_property(TEST ${test} PROPERTY ENVIRONMENT ${ARG_ENVIRONMENT} ${variable})
    if(ARG_SKIP_RETURN_CODE)
      set_property(TEST ${test} PROPERTY SKIP_RETURN_CODE ${ARG_SKIP_RETURN_CODE})
    endif()
    if(ARG_RESOURCE_LOCK)
      set_property(TEST ${test} PROPERTY RESOURCE_LOCK ${ARG_RESOURCE_LOCK})
    endif()
  endforeach()
endfunction()

# fixadial_add_benchmark(NAME name [SOURCES file...] [LINK library...] [MAIN benchmark|own]):
# a Google Benchmark program of SOURCES (default: name.cpp), run by hand, never by CTest. MAIN
# own: the program has its main (those that print ratios to a peer); benchmark: Google
# Benchmark's.
function(fixadial_add_benchmark)
  cmake_parse_arguments(ARG "" "NAME;MAIN" "SOURCES;LINK" ${ARGN})
  if(NOT ARG_SOURCES)
    set(ARG_SOURCES ${ARG_NAME}.cpp)
  endif()
  add_executable(${ARG_NAME} ${ARG_SOURCES})
  target_link_libraries(${ARG_NAME} PRIVATE ${ARG_LINK} benchmark::benchmark)
  if(NOT ARG_MAIN STREQUAL "own")
    target_link_libraries(${ARG_NAME} PRIVATE benchmark::benchmark_main)
  endif()
  fixadial_target_warnings(${ARG_NAME})
endfunction()
