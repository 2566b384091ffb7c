# SPDX-License-Identifier: MIT
# The manual page: installed where man finds it, byte for byte the page in
# the source tree, and formatted by groff, where there is one, without a
# single warning.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DMAN_PAGE=... -DINSTALLED=<relative path>
#       -P man_page_test.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(
  COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
  OUTPUT_QUIET
  RESULT_VARIABLE installed
)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install failed")
endif()
if(NOT EXISTS "${PREFIX}/${INSTALLED}")
  message(FATAL_ERROR "no manual page at ${PREFIX}/${INSTALLED}")
endif()
file(SHA256 "${MAN_PAGE}" source_hash)
file(SHA256 "${PREFIX}/${INSTALLED}" installed_hash)
if(NOT source_hash STREQUAL installed_hash)
  message(FATAL_ERROR "the installed manual page differs from ${MAN_PAGE}")
endif()

find_program(GROFF groff)
if(GROFF)
  execute_process(
    COMMAND "${GROFF}" -man -ww -z -Tutf8 "${MAN_PAGE}"
    ERROR_VARIABLE warnings
    RESULT_VARIABLE formatted
  )
  if(NOT formatted EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "groff: ${warnings}")
  endif()
endif()
file(REMOVE_RECURSE "${PREFIX}")
