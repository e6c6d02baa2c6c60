# SPDX-License-Identifier: MIT
# cmake -DMANIFEST=install_manifest.txt -P Uninstall.cmake: removes each file the manifest lists
# (as `cmake --install` wrote it) and nothing else; a file already gone is only reported.
if(NOT EXISTS "${MANIFEST}")
  message(FATAL_ERROR "No install manifest at ${MANIFEST}: nothing was installed from this build")
endif()
file(STRINGS "${MANIFEST}" files)
foreach(file IN LISTS files)
  if(IS_SYMLINK "${file}" OR EXISTS "${file}")
    message(STATUS "Removing ${file}")
    file(REMOVE "${file}")
  else()
    message(STATUS "Already gone: ${file}")
  endif()
endforeach()
