# SPDX-License-Identifier: MIT
# What `cmake --install` puts under the prefix: the headers, the library, the
# demonstration program and its manual page, a CMake package that defines
# lexiweft::lexiweft, a pkg-config file, the licence and the README
# (share/doc/lexiweft).
# Everything is placed relative to the prefix, so the prefix can still be
# chosen with `cmake --install build --prefix P`.
include(CMakePackageConfigHelpers)

set(LEXIWEFT_PACKAGE_DIR "${CMAKE_INSTALL_LIBDIR}/cmake/lexiweft")
set(LEXIWEFT_PKGCONFIG_DIR "${CMAKE_INSTALL_LIBDIR}/pkgconfig")

install(TARGETS lexiweft EXPORT lexiweftTargets
  ARCHIVE DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  LIBRARY DESTINATION "${CMAKE_INSTALL_LIBDIR}"
  RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}"
)
# fmt.hpp is installed with the rest but needs {fmt} only where a program
# includes it.
install(FILES
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/string.hpp"
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/fmt.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/lexiweft"
)
# string.hpp includes these; they are not API.
install(FILES
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/internal/arguments.hpp"
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/internal/assembly.hpp"
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/internal/entry_points.hpp"
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/internal/export.hpp"
  "${PROJECT_SOURCE_DIR}/string/include/lexiweft/internal/ranges.hpp"
  DESTINATION "${CMAKE_INSTALL_INCLUDEDIR}/lexiweft/internal"
)
# The manual page points to the README for how to build and use the library.
install(FILES "${PROJECT_SOURCE_DIR}/LICENSE" "${PROJECT_SOURCE_DIR}/README.md"
  DESTINATION "${CMAKE_INSTALL_DOCDIR}")

if(LEXIWEFT_BUILD_DEMO)
  if(BUILD_SHARED_LIBS)
    # The installed program finds the shared library relative to itself, so
    # it runs wherever the prefix is, without LD_LIBRARY_PATH.
    file(RELATIVE_PATH LEXIWEFT_BIN_TO_LIB "${CMAKE_INSTALL_FULL_BINDIR}"
      "${CMAKE_INSTALL_FULL_LIBDIR}")
    if(APPLE)
      set(LEXIWEFT_LOADER_DIR "@loader_path")
    else()
      set(LEXIWEFT_LOADER_DIR "$ORIGIN")
    endif()
    set_target_properties(lexiweft-demo PROPERTIES
      INSTALL_RPATH "${LEXIWEFT_LOADER_DIR}/${LEXIWEFT_BIN_TO_LIB}")
  endif()
  install(TARGETS lexiweft-demo RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
  install(FILES "${PROJECT_SOURCE_DIR}/demo/lexiweft-demo.1"
    DESTINATION "${CMAKE_INSTALL_MANDIR}/man1"
  )
endif()

install(EXPORT lexiweftTargets
  NAMESPACE lexiweft::
  DESTINATION "${LEXIWEFT_PACKAGE_DIR}"
)
configure_package_config_file(
  "${PROJECT_SOURCE_DIR}/cmake/lexiweftConfig.cmake.in"
  "${PROJECT_BINARY_DIR}/lexiweftConfig.cmake"
  INSTALL_DESTINATION "${LEXIWEFT_PACKAGE_DIR}"
)
write_basic_package_version_file(
  "${PROJECT_BINARY_DIR}/lexiweftConfigVersion.cmake"
  COMPATIBILITY SameMajorVersion
)
install(FILES
  "${PROJECT_BINARY_DIR}/lexiweftConfig.cmake"
  "${PROJECT_BINARY_DIR}/lexiweftConfigVersion.cmake"
  DESTINATION "${LEXIWEFT_PACKAGE_DIR}"
)

# pkg-config: directories below the prefix are given relative to the .pc
# file itself (${pcfiledir}), so the file stays right under any prefix.
if(IS_ABSOLUTE "${LEXIWEFT_PKGCONFIG_DIR}")
  set(LEXIWEFT_PC_PREFIX "${CMAKE_INSTALL_PREFIX}")
else()
  file(RELATIVE_PATH LEXIWEFT_PC_UP "/${LEXIWEFT_PKGCONFIG_DIR}" "/")
  string(REGEX REPLACE "/$" "" LEXIWEFT_PC_UP "${LEXIWEFT_PC_UP}")
  set(LEXIWEFT_PC_PREFIX "\${pcfiledir}/${LEXIWEFT_PC_UP}")
endif()
foreach(kind LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${kind}}")
    set(LEXIWEFT_PC_${kind} "${CMAKE_INSTALL_${kind}}")
  else()
    set(LEXIWEFT_PC_${kind} "\${prefix}/${CMAKE_INSTALL_${kind}}")
  endif()
endforeach()
set(LEXIWEFT_PC_CFLAGS "")
set(LEXIWEFT_PC_LIBS "")
if(BUILD_SHARED_LIBS)
  set(LEXIWEFT_PC_CFLAGS " -DLEXIWEFT_SHARED")
  # A program linked with these flags records where the shared library is,
  # so it runs without LD_LIBRARY_PATH. The compiler's own library
  # directories need no run path, and Windows finds a DLL beside the program
  # or on PATH instead.
  if(NOT WIN32 AND NOT CMAKE_INSTALL_FULL_LIBDIR IN_LIST CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES)
    set(LEXIWEFT_PC_LIBS " -Wl,-rpath,\${libdir}")
  endif()
endif()
configure_file("${PROJECT_SOURCE_DIR}/cmake/lexiweft.pc.in" "${PROJECT_BINARY_DIR}/lexiweft.pc"
  @ONLY
)
install(FILES "${PROJECT_BINARY_DIR}/lexiweft.pc" DESTINATION "${LEXIWEFT_PKGCONFIG_DIR}")
