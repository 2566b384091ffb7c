// SPDX-License-Identifier: MIT
// A shared library loaded at run time: dlopen on POSIX systems, LoadLibrary
// on Windows, one source file each.

#ifndef LEXIWEFT_TESTS_LINKING_LOADED_MODULE_HPP
#define LEXIWEFT_TESTS_LINKING_LOADED_MODULE_HPP

namespace linking {

// The type that exported functions are handed out as; callers cast it to
// the function's real type.
using any_function = void (*)();

class loaded_module {
 public:
  // Loads the library at `path`; throws std::runtime_error with the
  // system's reason if it cannot be loaded.
  explicit loaded_module(const char* path);
  loaded_module(const loaded_module&) = delete;
  loaded_module& operator=(const loaded_module&) = delete;
  loaded_module(loaded_module&&) = delete;
  loaded_module& operator=(loaded_module&&) = delete;
  // Unloads the library.
  ~loaded_module();

  // The exported function `name`; throws std::runtime_error if there is
  // none.
  [[nodiscard]] any_function function(const char* name) const;

 private:
  void* handle_;
};

}  // namespace linking

#endif  // LEXIWEFT_TESTS_LINKING_LOADED_MODULE_HPP
