// SPDX-License-Identifier: MIT
// The exports of 1.1 that later versions had dropped, kept for programs
// built against it: the readers that became inline, 1.1's moved-from
// buffer, and its adopting constructor.
//
// Lexiweft 1.1 exported `len`, `operator()`, `operator[]`, `c_str`, `view`,
// `begin` and `end` of `string`, and a program built against it calls them
// in the library. 1.2 made them inline, and its library, which hides
// inline functions, exported them no more: such a program did not start
// with a later 1.x library. They are the same functions still, marked
// LEXIWEFT_INLINE_API in the header so that the library exports them, and
// this file takes their addresses so that the library holds a copy of each
// even where every call is inlined.
//
// 1.1's inline moves left `string::moved_from_buffer_`, a NUL of the
// library's, in the string moved from, and its inline destructor released
// every other buffer: that variable is exported again, and the library
// releases no buffer that is it (core.cpp). Its adopting constructor,
// private and called by the library alone, stays exported too, as a
// function of the same symbol that does what it did.
//
// 1.1 was built as a shared library on ELF platforms only, so this file
// holds nothing for a static library or a DLL.

#include "legacy_1_1.hpp"

#if LEXIWEFT_KEEPS_1_1_EXPORTS

#include <new>
#include <tuple>

#include "buffer.hpp"
#include "lexiweft/string.hpp"

namespace lexiweft::internal::exports_1_1 {

// Their addresses, which `used` keeps in the library, make this file emit
// a copy of each reader.
[[maybe_unused]] __attribute__((used)) constexpr auto readers = std::make_tuple(
    &string::len, static_cast<const char* (string::*)() const noexcept>(&string::operator()),
    static_cast<const char* (string::*)(int) const noexcept>(&string::operator()),
    &string::operator[], &string::c_str, &string::view, &string::begin, &string::end);

// 1.1's `string::adopt_tag`, which only its adopting constructor took.
struct adopt_tag {};

// The constructor's two symbols, for a complete object and for a base
// subobject, are one function for a class without virtual bases. A member's
// object is its first argument in the C++ ABI of ELF platforms, so a
// function that takes it first is called as the member was; it gives the
// object back, as constructors do in the ARM C++ ABI.
LEXIWEFT_API string* adopt(string* self, adopt_tag tag, char* buffer) noexcept
    __asm__("_ZN8lexiweft6stringC2ENS0_9adopt_tagEPc");
LEXIWEFT_API string* adopt_complete(string* self, adopt_tag tag, char* buffer) noexcept
    __asm__("_ZN8lexiweft6stringC1ENS0_9adopt_tagEPc");

string* adopt(string* self, adopt_tag /*tag*/, char* buffer) noexcept {
  return new (self) string(buffer_access::adopt(buffer));
}
string* adopt_complete(string* self, adopt_tag tag, char* buffer) noexcept {
  return adopt(self, tag, buffer);
}

}  // namespace lexiweft::internal::exports_1_1

// Written by 1.1's inline code alone: one NUL, never written or released.
char lexiweft::internal::moved_from_buffer_1_1[1] = {'\0'};

#endif
