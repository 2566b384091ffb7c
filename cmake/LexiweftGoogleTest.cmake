# SPDX-License-Identifier: MIT
# Finds GoogleTest for the tests and sets LEXIWEFT_HAVE_GOOGLETEST.
#
# An installed package is used when there is one that fits. A cross build
# has none for its target, and a build with libc++ cannot link a package
# built with libstdc++; both build GoogleTest from the sources that Debian's
# googletest package puts in /usr/src/googletest (or
# LEXIWEFT_GOOGLETEST_SOURCE). LEXIWEFT_GOOGLETEST_FROM_SOURCE decides it
# by hand.
#
# Without GoogleTest, configuring still succeeds, so that the demonstration
# builds on its own; but building everything, or running ctest, fails at once
# with a message that says what to install, rather than succeeding with no
# tests.
set(LEXIWEFT_GOOGLETEST_SOURCE "/usr/src/googletest" CACHE PATH
    "GoogleTest sources, built when no installed package fits the target")

# Which standard library the compiler uses is asked quietly and said in
# words: CMake's own line for a check that does not hold ends in "Failed",
# which reads as an error.
include(CheckCXXSourceCompiles)
set(CMAKE_REQUIRED_QUIET ON)
check_cxx_source_compiles([[
#include <cstddef>
#ifndef _LIBCPP_VERSION
#error not libc++
#endif
int main() { return 0; }
]] LEXIWEFT_STDLIB_IS_LIBCXX)
if(LEXIWEFT_STDLIB_IS_LIBCXX)
  set(lexiweft_stdlib "libc++")
else()
  check_cxx_source_compiles([[
#include <cstddef>
#ifndef __GLIBCXX__
#error not libstdc++
#endif
int main() { return 0; }
]] LEXIWEFT_STDLIB_IS_LIBSTDCXX)
  if(LEXIWEFT_STDLIB_IS_LIBSTDCXX)
    set(lexiweft_stdlib "libstdc++")
  else()
    set(lexiweft_stdlib "neither libstdc++ nor libc++")
  endif()
endif()
unset(CMAKE_REQUIRED_QUIET)
message(STATUS "Lexiweft: C++ standard library: ${lexiweft_stdlib}")
if(CMAKE_CROSSCOMPILING OR LEXIWEFT_STDLIB_IS_LIBCXX)
  set(lexiweft_googletest_from_source_default ON)
else()
  set(lexiweft_googletest_from_source_default OFF)
endif()
option(LEXIWEFT_GOOGLETEST_FROM_SOURCE
       "Build GoogleTest from LEXIWEFT_GOOGLETEST_SOURCE rather than use an installed package"
       ${lexiweft_googletest_from_source_default})

set(LEXIWEFT_HAVE_GOOGLETEST OFF)
if(NOT LEXIWEFT_GOOGLETEST_FROM_SOURCE)
  find_package(GTest QUIET)
  if(GTest_FOUND)
    set(LEXIWEFT_HAVE_GOOGLETEST ON)
  endif()
endif()
if(NOT LEXIWEFT_HAVE_GOOGLETEST AND EXISTS "${LEXIWEFT_GOOGLETEST_SOURCE}/CMakeLists.txt")
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  # The tests link the runtime the way the library does.
  set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
  # WASI has no threads.
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    set(gtest_disable_pthreads ON CACHE BOOL "" FORCE)
  endif()
  # GoogleTest is linked statically even into a build of a shared Lexiweft.
  set(lexiweft_shared_libs "${BUILD_SHARED_LIBS}")
  set(BUILD_SHARED_LIBS OFF)
  add_subdirectory("${LEXIWEFT_GOOGLETEST_SOURCE}" "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  set(BUILD_SHARED_LIBS "${lexiweft_shared_libs}")
  # Newer GoogleTest sources (1.12 in Debian 12) make these names
  # themselves, and under CMake 3.18's policies a second alias is an error.
  foreach(name IN ITEMS gtest gtest_main)
    if(NOT TARGET GTest::${name})
      add_library(GTest::${name} ALIAS ${name})
    endif()
  endforeach()
  # WASI has no dup() to capture a program's output with, and the C++
  # library for it no exceptions, which GoogleTest's own build turns on.
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    target_compile_definitions(gtest PUBLIC GTEST_HAS_STREAM_REDIRECTION=0)
    set_property(TARGET gtest gtest_main APPEND_STRING PROPERTY COMPILE_FLAGS " -fno-exceptions")
  endif()
  set(LEXIWEFT_HAVE_GOOGLETEST ON)
endif()

if(LEXIWEFT_HAVE_GOOGLETEST)
  include(GoogleTest)
  if(CMAKE_CROSSCOMPILING_EMULATOR)
    # Test programs list their tests when ctest starts, not as soon as they
    # are linked, so that a cross build needs its emulator only to test.
    set(CMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE PRE_TEST)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Windows" AND CMAKE_CROSSCOMPILING_EMULATOR)
    # Wine makes its prefix the first time it runs, which takes longer than
    # GoogleTest waits for a program to list its tests: make it now.
    if(DEFINED ENV{WINEPREFIX})
      set(lexiweft_wine_prefix "$ENV{WINEPREFIX}")
    else()
      set(lexiweft_wine_prefix "$ENV{HOME}/.wine")
    endif()
    if(NOT EXISTS "${lexiweft_wine_prefix}")
      message(STATUS "Making the Wine prefix ${lexiweft_wine_prefix}")
      execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init
                      OUTPUT_QUIET ERROR_QUIET)
      execute_process(COMMAND wineserver -w)
    endif()
  endif()
else()
  set(lexiweft_no_googletest_message
      "The tests need GoogleTest. Install it (Debian/Ubuntu: apt-get install libgtest-dev; Fedora: dnf install gtest-devel; macOS: brew install googletest), or configure with -DLEXIWEFT_BUILD_TESTS=OFF.")
  message(WARNING "${lexiweft_no_googletest_message} The demonstration still builds: cmake --build build --target lexiweft-demo")
  add_custom_target(lexiweft-tests-need-googletest ALL
    COMMAND "${CMAKE_COMMAND}" -E echo "${lexiweft_no_googletest_message}"
    COMMAND "${CMAKE_COMMAND}" -E false
    VERBATIM)
  # The message is the test's output, and WILL_FAIL makes its success count
  # as the failure it reports.
  add_test(NAME lexiweft-tests-need-googletest
    COMMAND "${CMAKE_COMMAND}" -E echo "${lexiweft_no_googletest_message}")
  set_tests_properties(lexiweft-tests-need-googletest PROPERTIES WILL_FAIL ON)
endif()

# lexiweft_add_test(<target> SOURCES <file>... [LINK <library>...]
#                   [DISCOVERY <gtest_discover_tests argument>...])
#
# A test program: built from SOURCES with the project's warnings, linked
# with LINK and GoogleTest's main, and its tests registered with CTest one
# by one, with the DISCOVERY arguments (TEST_PREFIX, PROPERTIES, ...).
function(lexiweft_add_test target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LINK;DISCOVERY")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE ${arg_LINK} GTest::gtest_main)
  lexiweft_warnings(${target})
  gtest_discover_tests(${target} ${arg_DISCOVERY})
endfunction()
