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

// LEXIWEFT_KEEPS_1_1_EXPORTS: whether the library being built keeps what
// 1.1 exported and later versions had dropped, for programs built against
// 1.1 (string/src/forwarders_1_1.cpp). 1.1 was built as a shared library on
// ELF platforms only. LEXIWEFT_INLINE_API marks an inline member of
// `string` that 1.1 exported, so that the library exports it still; in a
// program's own code it is nothing, and the program's copies stay its own.
#if defined(LEXIWEFT_SHARED) && defined(LEXIWEFT_BUILDING) && defined(__ELF__) && defined(__GNUC__)
#define LEXIWEFT_KEEPS_1_1_EXPORTS 1
#define LEXIWEFT_INLINE_API __attribute__((visibility("default")))
#else
#define LEXIWEFT_KEEPS_1_1_EXPORTS 0
#define LEXIWEFT_INLINE_API
#endif

#endif  // LEXIWEFT_INTERNAL_EXPORT_HPP
