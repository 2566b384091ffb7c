// SPDX-License-Identifier: MIT
#include "string_operations.hpp"

#include <new>
#include <utility>

namespace linking {

using lexiweft::string;

const string_operations& this_module_operations() {
  static const string_operations table = {
      [](void* place, const char* text) { new (place) string(text); },
      [](void* place) { new (place) string(); },
      [](void* place, string& source) { new (place) string(std::move(source)); },
      [](string& s) { s.~string(); },
      [](string& s, const string& source) { s = source; },
      [](string& s, string& source) { s = std::move(source); },
      [](string& s, const char* text) { s = text; },
      [](string& s, const char* text) { s += text; },
      [](const string& subject, string*& array, const char* delimiter) {
        return lexiweft::split(subject, array, delimiter);
      },
      [](string* array) { delete[] array; },
      [](const string& s) { return s.view(); },
      [](const string& s) { return s.len(); },
      // Taken when called: in a static initializer, MinGW's compiler gives
      // the address of the module's own import stub instead.
      []() -> string_operations::index_function { return &lexiweft::index; },
  };
  return table;
}

}  // namespace linking
