# SPDX-License-Identifier: MIT
# lexiweft_add_compile_checks(SOURCE file MACRO name ACCEPTED test
#                             REJECTED_PREFIX prefix EXPECT regex
#                             CASES name... [FLAGS flag...])
#
# Tests of what must and must not compile, each a compile of SOURCE alone
# with the build's compiler, flags and language version, warnings as
# errors, and FLAGS. The test ACCEPTED compiles SOURCE as it is and must
# succeed. For the n-th of CASES, the test REJECTED_PREFIX-name compiles it
# with MACRO defined to n and must fail with a diagnostic that matches
# EXPECT: a case that failed to compile for another reason would otherwise
# pass.
function(lexiweft_add_compile_checks)
  cmake_parse_arguments(PARSE_ARGV 0 arg "" "SOURCE;MACRO;ACCEPTED;REJECTED_PREFIX;EXPECT"
                        "CASES;FLAGS")
  if(CMAKE_CXX_STANDARD)
    set(standard "${CMAKE_CXX${CMAKE_CXX_STANDARD}_STANDARD_COMPILE_OPTION}")
  else()
    set(standard "${CMAKE_CXX17_STANDARD_COMPILE_OPTION}")
  endif()
  separate_arguments(build_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS}")
  set(compile
    "${CMAKE_CXX_COMPILER}" ${build_flags} ${standard}
    -fsyntax-only -Wall -Wextra -Wpedantic -Werror ${arg_FLAGS}
    "-I${PROJECT_SOURCE_DIR}/string/include" "${CMAKE_CURRENT_SOURCE_DIR}/${arg_SOURCE}")
  add_test(NAME ${arg_ACCEPTED} COMMAND ${compile})
  set(number 0)
  foreach(name IN LISTS arg_CASES)
    math(EXPR number "${number} + 1")
    set(test ${arg_REJECTED_PREFIX}-${name})
    add_test(NAME ${test} COMMAND ${compile} -D${arg_MACRO}=${number})
    set_tests_properties(${test} PROPERTIES PASS_REGULAR_EXPRESSION "${arg_EXPECT}")
  endforeach()
endfunction()
