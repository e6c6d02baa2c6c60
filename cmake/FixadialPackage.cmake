# SPDX-License-Identifier: MIT
# The installed package beside the libraries (fixadial_add_installed_library installs those):
# the CMake package config with its version file, the licence, an uninstall target, and the
# Debian packages CPack makes of it all (FixadialDebian.cmake).
include(CMakePackageConfigHelpers)

set(FIXADIAL_HAS_WIDGET OFF)
if(TARGET libfixadial_widget)
  set(FIXADIAL_HAS_WIDGET ON)
  get_property(FIXADIAL_QT_VERSION GLOBAL PROPERTY FIXADIAL_QT_VERSION)
endif()
set(FIXADIAL_HAS_QUICK OFF)
set(FIXADIAL_QML_IMPORT_DIR "")
if(TARGET libfixadial_quick)
  set(FIXADIAL_HAS_QUICK ON)
  get_property(FIXADIAL_QT_VERSION GLOBAL PROPERTY FIXADIAL_QT_VERSION)
  get_filename_component(FIXADIAL_QML_IMPORT_DIR ${FIXADIAL_QML_MODULE_DIR} DIRECTORY)
endif()
set(FIXADIAL_STATIC_LIBRARIES ON)
if(BUILD_SHARED_LIBS)
  set(FIXADIAL_STATIC_LIBRARIES OFF)
endif()
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/FixadialConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfig.cmake
  INSTALL_DESTINATION ${FIXADIAL_CONFIG_DIR}
  PATH_VARS FIXADIAL_QML_IMPORT_DIR)
# 1.x answers a request for 1.0; 2.0 would not.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfigVersion.cmake
  DESTINATION ${FIXADIAL_CONFIG_DIR} COMPONENT Development)

# The licence goes with the libraries, wherever they are installed.
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION ${CMAKE_INSTALL_DOCDIR}
        COMPONENT Runtime)

# Takes off what the last `cmake --install` of this build put in place (its install_manifest.txt).
add_custom_target(uninstall
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${CMAKE_BINARY_DIR}/install_manifest.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/Uninstall.cmake
  COMMENT "Removing the files the last install put in place"
  VERBATIM)

include(${CMAKE_CURRENT_LIST_DIR}/FixadialDebian.cmake)
