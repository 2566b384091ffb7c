// SPDX-License-Identifier: MIT
// lexiweft/internal/export.hpp: not API, do not include.
//
// LEXIWEFT_API, which marks what the library exports: from a DLL on
// Windows, and as default visibility from a shared library elsewhere,
// where the library's build hides everything else.

#ifndef LEXIWEFT_INTERNAL_EXPORT_HPP
#define LEXIWEFT_INTERNAL_EXPORT_HPP

#if defined(_WIN32) && defined(LEXIWEFT_SHARED)
#if defined(LEXIWEFT_BUILDING)
#define LEXIWEFT_API __declspec(dllexport)
#else
#define LEXIWEFT_API __declspec(dllimport)
#endif
#elif defined(LEXIWEFT_SHARED)
#define LEXIWEFT_API __attribute__((visibility("default")))
#else
#define LEXIWEFT_API
#endif

#endif  // LEXIWEFT_INTERNAL_EXPORT_HPP
