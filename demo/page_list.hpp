// SPDX-License-Identifier: MIT
// The pages' numbers, from the rows of page_table.def, for the program's
// tests: they count and find the pages as the program shows them, with no
// copy of a count or a place. It needs nothing but the language.

#ifndef LEXIWEFT_DEMO_PAGE_LIST_HPP
#define LEXIWEFT_DEMO_PAGE_LIST_HPP

namespace lexiweft_demo {

// Each page under the name of the function that prints it, numbered in the
// order shown: the title page is 0.
enum class page : int {
#define LEXIWEFT_DEMO_PAGE(name) name,
#include "page_table.def"
#undef LEXIWEFT_DEMO_PAGE
  // Not a page: the number one past the last.
  end
};

// The number of pages, and so of keys that a whole run takes.
inline constexpr int page_count = static_cast<int>(page::end);

// The place of page `p` in the run: how many keys lead on to it.
//   page_index(page::title_page)  // 0
constexpr int page_index(page p) { return static_cast<int>(p); }

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_PAGE_LIST_HPP
