// SPDX-License-Identifier: MIT
#ifndef LEXIWEFT_DEMO_NEXT_PAGE_HPP
#define LEXIWEFT_DEMO_NEXT_PAGE_HPP

namespace lexiweft_demo {

// The pause between pages: waits for a key and ends the program on Ctrl-C;
// any other key clears the screen and starts the next page one line down.
void next_page();

}  // namespace lexiweft_demo

#endif  // LEXIWEFT_DEMO_NEXT_PAGE_HPP
