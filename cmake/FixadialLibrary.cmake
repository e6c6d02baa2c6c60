# SPDX-License-Identifier: MIT
# fixadial_add_library(TARGET [DEPENDS lib...] [PRIVATE_DEPENDS lib...] [EXPORT_NAME name])
#
# One library per folder: the .cpp files of the calling folder, and its public headers under
# include/ (included as "fixadial/<folder>/Name.h"). Only the libraries named in DEPENDS, and
# what they depend on, are visible to it, so an include or a call against the direction of the
# graph fails to build.
#
# Every such library is part of the installed package: its archive, its headers under the one
# include root, and an imported target Fixadial::<EXPORT_NAME> (by default the folder's name,
# toolkit_core giving Fixadial::Core), which is also an alias inside this build.
function(fixadial_add_library target)
  cmake_parse_arguments(ARG "" "EXPORT_NAME" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>
    $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
  # The headers are C++20 for whoever includes them.
  target_compile_features(${target} PUBLIC cxx_std_20)
  fixadial_export_library(${target} EXPORT_NAME "${ARG_EXPORT_NAME}")
  install(DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/include/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
endfunction()

# fixadial_export_library(TARGET [EXPORT_NAME name]): the alias, the installed file and the
# exported target of a library, also of one not made by fixadial_add_library.
function(fixadial_export_library target)
  cmake_parse_arguments(ARG "" "EXPORT_NAME" "" ${ARGN})
  set(name "${ARG_EXPORT_NAME}")
  if(NOT name)
    string(REGEX REPLACE "^toolkit_" "" name "${target}")
    string(SUBSTRING "${name}" 0 1 first)
    string(TOUPPER "${first}" first)
    string(SUBSTRING "${name}" 1 -1 rest)
    set(name "${first}${rest}")
  endif()
  add_library(Fixadial::${name} ALIAS ${target})
  get_target_property(type ${target} TYPE)
  if(NOT type STREQUAL "INTERFACE_LIBRARY")
    # Installed archives carry the project's name; a shared library or plugin may link them.
    set(output "${target}")
    if(NOT output MATCHES "^fixadial")
      set(output "fixadial_${target}")
    endif()
    set_target_properties(${target} PROPERTIES OUTPUT_NAME ${output}
                                               POSITION_INDEPENDENT_CODE ON)
    if(FIXADIAL_SANITIZE)
      # Code built with the sanitizers needs their run-time wherever it is linked.
      target_link_options(${target} INTERFACE
        $<INSTALL_INTERFACE:-fsanitize=address,undefined>)
    endif()
  endif()
  set_target_properties(${target} PROPERTIES EXPORT_NAME ${name})
  install(TARGETS ${target} EXPORT FixadialTargets
    ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR})
endfunction()

# Loops over pixels run at every paint; let the compiler vectorise them even in builds that
# otherwise optimise less.
function(fixadial_pixel_loops)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_OPTIONS "-O3")
endfunction()
