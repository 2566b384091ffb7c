# SPDX-License-Identifier: MIT
# lexiweft_warnings(<target>)
#
# The warning set every Lexiweft target is built with; LEXIWEFT_WERROR turns
# the warnings into errors (CI does).
function(lexiweft_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(LEXIWEFT_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()
