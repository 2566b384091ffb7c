// SPDX-License-Identifier: MIT
// What each module of the linking test can do to a lexiweft::string: the
// same table of steps is compiled into the host program and into the
// plugin it loads, so that any step can be taken by either, on strings that
// the other one made. Only pointers, references and std::string_view cross
// between the modules.

#ifndef LEXIWEFT_TESTS_LINKING_STRING_OPERATIONS_HPP
#define LEXIWEFT_TESTS_LINKING_STRING_OPERATIONS_HPP

#include <lexiweft/string.hpp>

#include <string_view>

namespace linking {

struct string_operations {
  // Construction in the storage at `place`, and destruction in place, so
  // that one module can end the life of a string that the other began.
  void (*make)(void* place, const char* text);
  void (*make_empty)(void* place);
  void (*move_construct)(void* place, lexiweft::string& source);
  void (*destroy)(lexiweft::string& s);

  void (*copy_assign)(lexiweft::string& s, const lexiweft::string& source);
  void (*move_assign)(lexiweft::string& s, lexiweft::string& source);
  void (*assign_text)(lexiweft::string& s, const char* text);
  void (*append)(lexiweft::string& s, const char* text);

  int (*split)(const lexiweft::string& subject, lexiweft::string*& array, const char* delimiter);
  void (*release_array)(lexiweft::string* array);

  // The contents as this module's inline accessors read them.
  std::string_view (*view)(const lexiweft::string& s);
  int (*len)(const lexiweft::string& s);

  // The address of a function of the library, as this module finds it at
  // run time: the same in both modules when they share the library, two
  // when each has its own.
  using index_function = int (*)(const lexiweft::string& subject, const lexiweft::string& pattern);
  index_function (*library_function)();
};

// The table of the module that calls it.
const string_operations& this_module_operations();

// The name of the function, exported by the plugin, that returns the
// plugin's table.
inline constexpr const char* plugin_entry = "lexiweft_linking_operations";
using plugin_entry_function = const string_operations* (*)();

}  // namespace linking

#endif  // LEXIWEFT_TESTS_LINKING_STRING_OPERATIONS_HPP
