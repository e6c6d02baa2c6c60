# SPDX-License-Identifier: MIT
# How the tree's libraries are made. Two kinds:
#
# - A layer (fixadial_add_layer): one folder of the class library, the control, the Qt backend
#   or the widget, as a static archive of our own. Our programs, tests, benchmarks and fuzz
#   targets link layers, so that they reach private parts too; nothing outside this build sees
#   one. Its symbols are hidden unless a public header exports them.
# - An installed library (fixadial_add_installed_library): the objects of some layers linked
#   into the library users get, shared unless BUILD_SHARED_LIBS is off, with its SONAME, its
#   public headers, its exported CMake target and its pkg-config file.

# The warnings our own targets are built with; errors where FIXADIAL_WARNINGS_AS_ERRORS asks
# (our scripts and CI). Linked privately and never exported, so a user's or packager's build
# of the library sees neither.
add_library(fixadial_warnings INTERFACE)
target_compile_options(fixadial_warnings INTERFACE -Wall -Wextra
                       $<$<BOOL:${FIXADIAL_WARNINGS_AS_ERRORS}>:-Werror>)

# fixadial_target_warnings(TARGET...): our own warnings for targets not made below.
function(fixadial_target_warnings)
  foreach(target ${ARGN})
    target_link_libraries(${target} PRIVATE fixadial_warnings)
  endforeach()
endfunction()

# Where the configured headers go (the version and export headers): one include root in the
# build, installed with the headers of the library they belong to.
set(FIXADIAL_GENERATED_INCLUDE_DIR ${CMAKE_BINARY_DIR}/include)
# Where the installed libraries are built, together, so that programs in the build find them.
set(FIXADIAL_LIBRARY_OUTPUT_DIR ${CMAKE_BINARY_DIR}/lib)
# Where the CMake package goes: find_package(Fixadial) looks there under the prefix.
set(FIXADIAL_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Fixadial)

# fixadial_add_layer(TARGET [DEPENDS lib...] [PRIVATE_DEPENDS lib...] [HEADERS name.h...]
#                    [BUILDING_LIBRARY installed-library])
#
# The .cpp files of the calling folder. Its public headers are under include/fixadial/<folder>/
# and included as "fixadial/<folder>/Name.h"; HEADERS names each of them, and a header there
# that is not named (or named and missing) stops the configure, so that the list is the
# interface. Private headers (Name_p.h) stay beside the sources; TARGET_private gives our own
# targets that need them (tests, a layer of the same installed library) their folder.
#
# Only the libraries named in DEPENDS, and what they depend on, are visible to it, so an
# include or a call against the direction of the graph fails to build. BUILDING_LIBRARY names
# the installed library the layer's objects go into, whose exported symbols it defines.
function(fixadial_add_layer target)
  cmake_parse_arguments(ARG "" "BUILDING_LIBRARY" "DEPENDS;PRIVATE_DEPENDS;HEADERS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<BUILD_INTERFACE:${FIXADIAL_GENERATED_INCLUDE_DIR}>)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS}
                                  PRIVATE ${ARG_PRIVATE_DEPENDS} fixadial_warnings)
  # The headers are C++20 for whoever includes them.
  target_compile_features(${target} PUBLIC cxx_std_20)
  # Position-independent, as the shared library its objects go into; hidden unless exported.
  set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON
                                             CXX_VISIBILITY_PRESET hidden
                                             VISIBILITY_INLINES_HIDDEN ON)
  if(ARG_BUILDING_LIBRARY)
    target_compile_definitions(${target} PRIVATE ${ARG_BUILDING_LIBRARY}_EXPORTS)
  endif()
  if(FIXADIAL_SANITIZE)
    # Code built with the sanitizers needs their run-time wherever it is linked.
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()

  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(header_dir ${CMAKE_CURRENT_SOURCE_DIR}/include/fixadial/${folder})
  file(GLOB found RELATIVE ${header_dir} CONFIGURE_DEPENDS ${header_dir}/*.h)
  set(listed ${ARG_HEADERS})
  list(SORT found)
  list(SORT listed)
  if(NOT "${found}" STREQUAL "${listed}")
    message(FATAL_ERROR "${target}: the public headers in ${header_dir} (${found}) are not those "
                        "its HEADERS list names (${listed}); name each one, or make it private "
                        "(Name_p.h beside the sources)")
  endif()
  list(TRANSFORM listed PREPEND ${header_dir}/)
  set_target_properties(${target} PROPERTIES FIXADIAL_PUBLIC_HEADERS "${listed}"
                                             FIXADIAL_HEADER_FOLDER ${folder}
                                             FIXADIAL_INCLUDE_DIR ${CMAKE_CURRENT_SOURCE_DIR}/include)

  add_library(${target}_private INTERFACE)
  target_include_directories(${target}_private INTERFACE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(${target}_private INTERFACE ${target})
endfunction()

# fixadial_add_installed_library(TARGET OUTPUT_NAME file-name EXPORT_NAME name
#     LAYERS layer... [DEPENDS lib...] [PRIVATE_DEPENDS lib...]
#     COMPONENT runtime-component DESCRIPTION text)
#
# The library users get: the objects of LAYERS, shared (with VERSION and SOVERSION from the
# project, and only what the public headers export visible) or static as BUILD_SHARED_LIBS
# says. DEPENDS and PRIVATE_DEPENDS are what the layers need from outside them: another
# installed library, Qt, X11. Installs the library (its runtime part under COMPONENT, the rest
# under Development), the layers' public headers, the exported target Fixadial::EXPORT_NAME
# (also an alias in this build; in lib/cmake/Fixadial/FixadialEXPORT_NAMETargets.cmake) and
# lib/pkgconfig/OUTPUT_NAME.pc.
function(fixadial_add_installed_library target)
  cmake_parse_arguments(ARG "" "OUTPUT_NAME;EXPORT_NAME;COMPONENT;DESCRIPTION"
                        "LAYERS;DEPENDS;PRIVATE_DEPENDS;PKG_CONFIG_REQUIRES;PKG_CONFIG_REQUIRES_PRIVATE"
                        ${ARGN})
  set(objects)
  foreach(layer ${ARG_LAYERS})
    list(APPEND objects $<TARGET_OBJECTS:${layer}>)
  endforeach()
  add_library(${target} ${objects})
  add_library(Fixadial::${ARG_EXPORT_NAME} ALIAS ${target})
  # Objects of a layer are built by the layer.
  add_dependencies(${target} ${ARG_LAYERS})
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  target_compile_features(${target} PUBLIC cxx_std_20)
  foreach(layer ${ARG_LAYERS})
    get_target_property(dir ${layer} FIXADIAL_INCLUDE_DIR)
    target_include_directories(${target} PUBLIC $<BUILD_INTERFACE:${dir}>)
  endforeach()
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${FIXADIAL_GENERATED_INCLUDE_DIR}>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  set_target_properties(${target} PROPERTIES
    OUTPUT_NAME ${ARG_OUTPUT_NAME}
    EXPORT_NAME ${ARG_EXPORT_NAME}
    VERSION ${PROJECT_VERSION}
    SOVERSION ${PROJECT_VERSION_MAJOR}
    # Defined by the layers that go into it (BUILDING_LIBRARY), as its export header expects.
    DEFINE_SYMBOL ${target}_EXPORTS
    LIBRARY_OUTPUT_DIRECTORY ${FIXADIAL_LIBRARY_OUTPUT_DIR}
    ARCHIVE_OUTPUT_DIRECTORY ${FIXADIAL_LIBRARY_OUTPUT_DIR})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "SHARED_LIBRARY")
    # Every symbol a library uses is resolved when it is linked, against the libraries it names.
    target_link_options(${target} PRIVATE LINKER:--no-undefined LINKER:--as-needed)
    # The exported symbols, versioned: what the public headers name, and nothing of the C++
    # library's or Qt's templates that our code happens to instantiate.
    set(map ${CMAKE_CURRENT_SOURCE_DIR}/${ARG_OUTPUT_NAME}.map)
    target_link_options(${target} PRIVATE LINKER:--version-script=${map})
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
  endif()
  if(FIXADIAL_SANITIZE)
    target_link_options(${target} INTERFACE -fsanitize=address,undefined)
  endif()

  # Each installed library in a targets file of its own, so that a program asking only for the
  # control needs nothing of Qt.
  install(TARGETS ${target} EXPORT Fixadial${ARG_EXPORT_NAME}Targets
    # A shared library is read, not run (Debian's rule: 0644).
    LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${ARG_COMPONENT}
            NAMELINK_COMPONENT Development
            PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT Development)
  foreach(layer ${ARG_LAYERS})
    get_target_property(headers ${layer} FIXADIAL_PUBLIC_HEADERS)
    get_target_property(folder ${layer} FIXADIAL_HEADER_FOLDER)
    if(headers)
      install(FILES ${headers} DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/fixadial/${folder}
              COMPONENT Development)
    endif()
  endforeach()
  install(EXPORT Fixadial${ARG_EXPORT_NAME}Targets NAMESPACE Fixadial::
          DESTINATION ${FIXADIAL_CONFIG_DIR} COMPONENT Development)
  fixadial_pkg_config_file(${target} NAME ${ARG_OUTPUT_NAME} DESCRIPTION "${ARG_DESCRIPTION}"
    REQUIRES ${ARG_PKG_CONFIG_REQUIRES} REQUIRES_PRIVATE ${ARG_PKG_CONFIG_REQUIRES_PRIVATE})
endfunction()

# fixadial_generated_header(TEMPLATE RELATIVE_PATH): a header configured from TEMPLATE into the
# generated include root at RELATIVE_PATH (fixadial/Version.h), installed with the headers.
function(fixadial_generated_header template path)
  configure_file(${template} ${FIXADIAL_GENERATED_INCLUDE_DIR}/${path} @ONLY)
  fixadial_install_generated_header(${path})
endfunction()

# fixadial_export_header(LIBRARY MACRO RELATIVE_PATH): the header defining MACRO (as
# FIXADIAL_EXPORT), which marks what LIBRARY exports; installed with the headers.
function(fixadial_export_header library macro path)
  include(GenerateExportHeader)
  generate_export_header(${library} EXPORT_MACRO_NAME ${macro}
    EXPORT_FILE_NAME ${FIXADIAL_GENERATED_INCLUDE_DIR}/${path})
  fixadial_install_generated_header(${path})
endfunction()

function(fixadial_install_generated_header path)
  get_filename_component(dir ${path} DIRECTORY)
  install(FILES ${FIXADIAL_GENERATED_INCLUDE_DIR}/${path}
          DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/${dir} COMPONENT Development)
endfunction()

# Loops over pixels run at every paint; let the compiler vectorise them even in builds that
# otherwise optimise less.
function(fixadial_pixel_loops)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_OPTIONS "-O3")
endfunction()

# fixadial_pkg_config_file(TARGET NAME name DESCRIPTION text [REQUIRES module...]
#                          [REQUIRES_PRIVATE module...]): lib/pkgconfig/NAME.pc for TARGET,
# relocatable (its prefix found from where the file lies), in the Development component.
function(fixadial_pkg_config_file target)
  cmake_parse_arguments(ARG "" "NAME;DESCRIPTION" "REQUIRES;REQUIRES_PRIVATE" ${ARGN})
  set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  file(RELATIVE_PATH PC_PREFIX_FROM_PCFILEDIR /${pc_dir} /)
  string(REGEX REPLACE "/$" "" PC_PREFIX_FROM_PCFILEDIR "${PC_PREFIX_FROM_PCFILEDIR}")
  set(PC_NAME ${ARG_NAME})
  set(PC_DESCRIPTION "${ARG_DESCRIPTION}")
  list(JOIN ARG_REQUIRES " " PC_REQUIRES)
  get_target_property(type ${target} TYPE)
  set(PC_REQUIRES_PRIVATE "")
  if(type STREQUAL "STATIC_LIBRARY")
    # Only a static library brings its private dependencies to the program's link.
    list(JOIN ARG_REQUIRES_PRIVATE " " PC_REQUIRES_PRIVATE)
  endif()
  set(PC_LINK_OPTIONS "")
  if(FIXADIAL_SANITIZE)
    # A program linking a sanitized library needs the sanitizers' run-time.
    set(PC_LINK_OPTIONS " -fsanitize=address,undefined")
  endif()
  set(out ${CMAKE_BINARY_DIR}/pkgconfig/${ARG_NAME}.pc)
  configure_file(${PROJECT_SOURCE_DIR}/cmake/fixadial.pc.in ${out} @ONLY)
  install(FILES ${out} DESTINATION ${pc_dir} COMPONENT Development)
endfunction()
