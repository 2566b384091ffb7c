# SPDX-License-Identifier: MIT
# lexiweft_warnings(<target>)
#
# The warning set every Lexiweft target is built with by g++ and clang
# (AppleClang included), whose flags these are; another compiler builds with
# its own defaults. LEXIWEFT_WERROR turns the warnings into errors (CI does).
#
# g++ 12 in C++20 and later warns, wrongly, that giving a std::string a
# short literal copies between overlapping bytes (GCC bug 105329); those
# builds leave -Wrestrict out, and the C++17 builds keep it.
function(lexiweft_warnings target)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    return()
  endif()
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13
     AND CMAKE_CXX_STANDARD GREATER_EQUAL 20)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(LEXIWEFT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
