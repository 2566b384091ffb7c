# SPDX-License-Identifier: MIT
# The library's sources, the one list of them: the searcher's and the copy
# routine's, which their own tests build alone (tests/CMakeLists.txt), and
# all of them, from which lexiweft_add_library builds the library.
set(lexiweft_search_sources
  ${CMAKE_CURRENT_LIST_DIR}/src/search.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_avx2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_avx512.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_neon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_portable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_sse2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/search_wasm_simd128.cpp
)
set(lexiweft_copy_sources
  ${CMAKE_CURRENT_LIST_DIR}/src/copy_bytes.cpp
)
set(lexiweft_sources
  ${CMAKE_CURRENT_LIST_DIR}/src/core.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/plus_and_times.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/concat_and_join.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/string_builder.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/substrings_and_case.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/justification.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/comparison.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/stream_input.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/pattern_functions.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/views.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/forwarders_1_1.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/forwarders_1_2.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/forwarders_1_2_iterators.cpp
  ${CMAKE_CURRENT_LIST_DIR}/src/buffer.cpp
  ${lexiweft_search_sources}
  ${lexiweft_copy_sources}
)
