# SPDX-License-Identifier: MIT
# The manual page: installed where man finds it, byte for byte the page in
# the source tree, found by `man -M PREFIX/share/man` as the README says,
# the files its SEE ALSO names installed beside it, and formatted by groff,
# where there is one, without a single warning.
#
# cmake -DBUILD_DIR=... -DPREFIX=... -DMAN_PAGE=... -DMAN_DIR=<relative path>
#       -DINSTALLED=<relative path> -DNAMED_HEADER=<relative path>
#       -DNAMED_README=<relative path> -P man_page_test.cmake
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

file(READ "${MAN_PAGE}" page)
foreach(named IN ITEMS "${NAMED_HEADER}" "${NAMED_README}")
  string(FIND "${page}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the manual page does not name ${named}")
  endif()
  if(NOT EXISTS "${PREFIX}/${named}")
    message(FATAL_ERROR "${named}, which the manual page names, is not installed")
  endif()
endforeach()

find_program(MAN man)
if(MAN)
  execute_process(
    COMMAND "${MAN}" -w -M "${PREFIX}/${MAN_DIR}" lexiweft-demo
    OUTPUT_VARIABLE found
    OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE located
  )
  if(NOT located EQUAL 0 OR NOT found STREQUAL "${PREFIX}/${INSTALLED}")
    message(FATAL_ERROR "man -w -M ${PREFIX}/${MAN_DIR} lexiweft-demo gave '${found}'")
  endif()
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
