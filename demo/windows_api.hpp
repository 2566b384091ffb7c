// SPDX-License-Identifier: MIT
// <windows.h> as the demonstration includes it: without the parts that it
// never uses, and without the min and max macros, which would break
// std::min and std::max.

#ifndef LEXIWEFT_DEMO_WINDOWS_API_HPP
#define LEXIWEFT_DEMO_WINDOWS_API_HPP

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#endif  // LEXIWEFT_DEMO_WINDOWS_API_HPP
