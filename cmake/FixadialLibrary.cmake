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
