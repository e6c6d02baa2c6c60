# SPDX-License-Identifier: MIT
# Debian packages of the install components, made by `cpack -G DEB` in a build folder of
# shared libraries (tests/package checks them with lintian):
#
#   libfixadial1               Runtime        libfixadial.so.1
#   libfixadial-widget1        WidgetRuntime  libfixadial-widget.so.1
#   libfixadial-quick1         QuickRuntime   libfixadial-quick.so.1 and the QML module Fixadial
#   libfixadial-dev            Development    headers, .so links, CMake package, pkg-config
#   fixadial-designer-plugin   DesignerPlugin the Qt Designer plugin
#   fixadial-doc               Documentation  the API documentation (with FIXADIAL_DOCS)
#   python3-fixadial           Python         the Python package fixadial (with FIXADIAL_PYTHON)
#
# Each carries the Debian copyright file and changelog under share/doc/<package>/, installed
# only when a component is installed on its own, as CPack does.
set(FIXADIAL_PACKAGE_MAINTAINER "The Fixadial authors <fixadial@example.org>" CACHE STRING
    "The maintainer the Debian packages name, as Name <address>")

file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
# In the copyright file a licence's text is indented by one space, blank lines as " .", and
# stands without its title and copyright line (the Copyright field holds that).
string(REGEX REPLACE "^MIT License\n\nCopyright[^\n]*\n\n" "" licence "${licence}")
string(REGEX REPLACE "\n$" "" licence "${licence}")
string(REGEX REPLACE "\n\n" "\n.\n" licence "${licence}")
string(REGEX REPLACE "\n" "\n " FIXADIAL_LICENSE_TEXT " ${licence}")
set(debian_dir ${CMAKE_BINARY_DIR}/debian)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/copyright.in ${debian_dir}/copyright @ONLY)
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/changelog.in ${debian_dir}/changelog @ONLY)
# Compressed without a time stamp, as Debian wants it.
add_custom_command(OUTPUT ${debian_dir}/changelog.gz
  COMMAND gzip -9nc ${debian_dir}/changelog > ${debian_dir}/changelog.gz
  DEPENDS ${debian_dir}/changelog VERBATIM)
add_custom_target(fixadial_debian_changelog ALL DEPENDS ${debian_dir}/changelog.gz)

set(components Runtime Development)
set(packages libfixadial1 libfixadial-dev)
if(FIXADIAL_DOCS)
  list(APPEND components Documentation)
  list(APPEND packages fixadial-doc)
endif()
if(TARGET libfixadial_widget)
  list(APPEND components WidgetRuntime)
  list(APPEND packages libfixadial-widget1)
endif()
if(TARGET libfixadial_quick)
  list(APPEND components QuickRuntime)
  list(APPEND packages libfixadial-quick1)
endif()
if(TARGET fixadial_designer)
  list(APPEND components DesignerPlugin)
  list(APPEND packages fixadial-designer-plugin)
endif()
if(TARGET fixadial_python)
  list(APPEND components Python)
  list(APPEND packages python3-fixadial)
endif()
foreach(component package IN ZIP_LISTS components packages)
  install(FILES ${debian_dir}/copyright ${debian_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${package}
          COMPONENT ${component} EXCLUDE_FROM_ALL)
  string(TOUPPER ${component} upper)
  set(CPACK_DEBIAN_${upper}_PACKAGE_NAME ${package})
endforeach()
# A package of shared libraries has dpkg run ldconfig through a trigger (CPack's maintainer
# scripts call it too, which lintian only warns of).
configure_file(${CMAKE_CURRENT_LIST_DIR}/debian/triggers ${debian_dir}/library/triggers COPYONLY)
set(CPACK_DEBIAN_RUNTIME_PACKAGE_CONTROL_EXTRA ${debian_dir}/library/triggers)
set(CPACK_DEBIAN_WIDGETRUNTIME_PACKAGE_CONTROL_EXTRA ${debian_dir}/library/triggers)
set(CPACK_DEBIAN_QUICKRUNTIME_PACKAGE_CONTROL_EXTRA ${debian_dir}/library/triggers)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME fixadial)
set(CPACK_PACKAGE_VENDOR "The Fixadial authors")
set(CPACK_PACKAGE_CONTACT "${FIXADIAL_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
# Each package's synopsis is the first line of its own description.
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${components})
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Dependencies on other packages from what the libraries link (dpkg-shlibdeps), and a shlibs
# file for the packages that link ours; our own libraries are found in this build.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ${FIXADIAL_LIBRARY_OUTPUT_DIR})
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")

set(summary "fixed-point spin control with one active digit")
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION
  "${summary}\nlibfixadial is the Fixadial control, TFixadial, and the small class library it\nstands on: components, controls, canvas, timers, caret and stored form\ndescriptions. The control enters and shows a real number in fixed-point\nformat; the arrow keys, its spin buttons, typed digits, clicks and the mouse\nwheel work on one active digit.")
set(CPACK_DEBIAN_WIDGETRUNTIME_DESCRIPTION
  "${summary} (Qt 6 widget)\nlibfixadial-widget is FixadialWidget, the Fixadial control as a Qt 6 Widgets\nwidget for any Qt application, and the Qt backend of the class library.")
set(CPACK_DEBIAN_QUICKRUNTIME_DESCRIPTION
  "${summary} (Qt Quick item)\nlibfixadial-quick is FixadialItem, the Fixadial control as a Qt Quick item,\nwith the QML module Fixadial (import Fixadial) for Qt Quick applications.")
set(CPACK_DEBIAN_DEVELOPMENT_DESCRIPTION
  "${summary} (development files)\nThe headers, the CMake package (find_package(Fixadial)) and the pkg-config\nfiles (fixadial, fixadial-widget, fixadial-quick) of libfixadial,\nlibfixadial-widget and libfixadial-quick.")
set(CPACK_DEBIAN_DESIGNERPLUGIN_DESCRIPTION
  "${summary} (Qt Designer plugin)\nPuts FixadialWidget in Qt Designer's widget box, its properties editable\nthere, and lets QUiLoader make it from a .ui file.")
set(CPACK_DEBIAN_PYTHON_DESCRIPTION
  "${summary} (Python 3)\nThe Python package fixadial: FixadialWidget for PyQt6 applications, with its\nproperties as keyword arguments, type stubs, and the module PyQt6's uic\nimports for forms made in Qt Designer with the Fixadial plugin.")
set(CPACK_DEBIAN_DOCUMENTATION_DESCRIPTION
  "${summary} (API documentation)\nThe documentation of the public interface of libfixadial,\nlibfixadial-widget and libfixadial-quick, in HTML.")
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_SECTION libdevel)
set(CPACK_DEBIAN_DESIGNERPLUGIN_PACKAGE_SECTION devel)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_SECTION doc)
set(CPACK_DEBIAN_PYTHON_PACKAGE_SECTION python)
set(CPACK_DEBIAN_DOCUMENTATION_PACKAGE_ARCHITECTURE all)
# A package depends on the exact version of the packages of ours it stands on.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_WIDGETRUNTIME_DEPENDS Runtime)
set(CPACK_COMPONENT_DESIGNERPLUGIN_DEPENDS WidgetRuntime)
set(CPACK_COMPONENT_QUICKRUNTIME_DEPENDS Runtime)
set(CPACK_COMPONENT_DEVELOPMENT_DEPENDS Runtime WidgetRuntime)
set(CPACK_COMPONENT_PYTHON_DEPENDS WidgetRuntime)
if(TARGET libfixadial_quick)
  list(APPEND CPACK_COMPONENT_DEVELOPMENT_DEPENDS QuickRuntime)
endif()
# The headers include Qt's: the development package needs Qt's.
set(CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS "qt6-base-dev")
if(TARGET libfixadial_quick)
  string(APPEND CPACK_DEBIAN_DEVELOPMENT_PACKAGE_DEPENDS ", qt6-declarative-dev")
endif()
set(CPACK_DEBIAN_DESIGNERPLUGIN_PACKAGE_SUGGESTS "qt6-designer")
# The binding's objects are PyQt6's, of the sip ABI PyQt6 was built for (the stable ABI of
# Python 3 itself: any python3).
if(TARGET fixadial_python)
  string(REGEX MATCH "^[0-9]+" sip_abi_major "${FIXADIAL_PYQT6_abi}")
  math(EXPR sip_abi_next "${sip_abi_major} + 1")
  set(CPACK_DEBIAN_PYTHON_PACKAGE_DEPENDS
      "python3, python3-pyqt6 (>= ${FIXADIAL_QT_VERSION}), python3-pyqt6.sip (>= ${FIXADIAL_PYQT6_abi}), python3-pyqt6.sip (<< ${sip_abi_next})")
  # PyQt6.uic (loadUi, pyuic6), for forms made in Designer.
  set(CPACK_DEBIAN_PYTHON_PACKAGE_SUGGESTS "pyqt6-dev-tools, fixadial-designer-plugin")
endif()
include(CPack)
