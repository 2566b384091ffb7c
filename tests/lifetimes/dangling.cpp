// SPDX-License-Identifier: MIT
// Pointers and views taken from a temporary string and kept past the
// statement, each of which clang must reject under -Werror=dangling-gsl
// -Werror=dangling; CMakeLists.txt compiles each case alone, chosen by
// LEXIWEFT_DANGLING, and once with none chosen, where the same reads of a
// string that lives on, or of a temporary within its statement, must
// compile without a warning.

#include <cstddef>
#include <string_view>

#include "lexiweft/string.hpp"

lexiweft::string make();  // only compiled, never linked

int main() {
#if defined(LEXIWEFT_DANGLING)
#if LEXIWEFT_DANGLING == 1
  const std::string_view kept = make();
#elif LEXIWEFT_DANGLING == 2
  const std::string_view kept = make().view();
#elif LEXIWEFT_DANGLING == 3
  const char* kept = make().c_str();
#elif LEXIWEFT_DANGLING == 4
  const char* kept = make().data();
#elif LEXIWEFT_DANGLING == 5
  const char* kept = make()();
#elif LEXIWEFT_DANGLING == 6
  const char* kept = make()(3);
#elif LEXIWEFT_DANGLING == 7
  const char* kept = make().begin();
#elif LEXIWEFT_DANGLING == 8
  const char* kept = make().end();
#endif
  return kept != nullptr ? 0 : 1;
#else
  const lexiweft::string s = make();
  const std::string_view whole = s;
  const std::string_view view = s.view();
  const char* text = s.c_str();
  const char* data = s.data();
  const char* all = s();
  const char* tail = s(3);
  const char* first = s.begin();
  const char* last = s.end();
  const std::size_t size = make().view().size() + make().size();
  const char byte = *make().c_str();
  return whole.size() + view.size() + size == 0 && text == data && all == first && tail <= last &&
                 byte == 'x'
             ? 0
             : 1;
#endif
}
