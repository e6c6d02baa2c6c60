# fixadial_add_library(TARGET [DEPENDS lib...] [PRIVATE_DEPENDS lib...])
#
# One library per folder: the .cpp files of the calling folder, and its public headers under
# include/ (included as "fixadial/<folder>/Name.h"). Only the libraries named in DEPENDS, and
# what they depend on, are visible to it, so an include or a call against the direction of the
# graph fails to build.
function(fixadial_add_library target)
  cmake_parse_arguments(ARG "" "" "DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC
    $<BUILD_INTERFACE:${CMAKE_CURRENT_SOURCE_DIR}/include>)
  target_link_libraries(${target} PUBLIC ${ARG_DEPENDS} PRIVATE ${ARG_PRIVATE_DEPENDS})
endfunction()

# Loops over pixels run at every paint; let the compiler vectorise them even in builds that
# otherwise optimise less.
function(fixadial_pixel_loops)
  set_source_files_properties(${ARGN} DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}
                              PROPERTIES COMPILE_OPTIONS "-O3")
endfunction()
