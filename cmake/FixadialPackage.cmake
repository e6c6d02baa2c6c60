# SPDX-License-Identifier: MIT
# The installed package: FixadialTargets (every library, exported by fixadial_add_library) and
# a config with a version file under lib/cmake/Fixadial, for find_package(Fixadial 1.0).
include(CMakePackageConfigHelpers)

set(FIXADIAL_CONFIG_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Fixadial)
install(EXPORT FixadialTargets NAMESPACE Fixadial:: DESTINATION ${FIXADIAL_CONFIG_DIR})
configure_package_config_file(
  ${CMAKE_CURRENT_LIST_DIR}/FixadialConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfig.cmake
  INSTALL_DESTINATION ${FIXADIAL_CONFIG_DIR})
# 1.x answers a request for 1.0; 2.0 would not.
write_basic_package_version_file(
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfigVersion.cmake
  VERSION ${PROJECT_VERSION}
  COMPATIBILITY SameMajorVersion)
install(FILES
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfig.cmake
  ${CMAKE_CURRENT_BINARY_DIR}/FixadialConfigVersion.cmake
  DESTINATION ${FIXADIAL_CONFIG_DIR})
