// SPDX-License-Identifier: MIT
// The plugin that the linking test's host loads: it exports one function,
// which hands over its table of string operations.

#include "string_operations.hpp"

#if defined(_WIN32)
#define LEXIWEFT_LINKING_EXPORT __declspec(dllexport)
#else
#define LEXIWEFT_LINKING_EXPORT __attribute__((visibility("default")))
#endif

extern "C" LEXIWEFT_LINKING_EXPORT const linking::string_operations* lexiweft_linking_operations() {
  return &linking::this_module_operations();
}
