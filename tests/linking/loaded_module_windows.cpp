// SPDX-License-Identifier: MIT
#include <windows.h>

#include <stdexcept>
#include <string>

#include "loaded_module.hpp"

namespace linking {

namespace {

HMODULE module_of(void* handle) { return static_cast<HMODULE>(handle); }

std::string last_error() { return "error " + std::to_string(GetLastError()); }

}  // namespace

loaded_module::loaded_module(const char* path) : handle_(LoadLibraryA(path)) {
  if (handle_ == nullptr) {
    throw std::runtime_error("cannot load " + std::string(path) + ": " + last_error());
  }
}

loaded_module::~loaded_module() { FreeLibrary(module_of(handle_)); }

any_function loaded_module::function(const char* name) const {
  const FARPROC found = GetProcAddress(module_of(handle_), name);
  if (found == nullptr) {
    throw std::runtime_error("no function " + std::string(name) + ": " + last_error());
  }
  // GCC accepts a cast to void (*)() from any function type without a
  // warning; callers cast on to the real type.
  return reinterpret_cast<any_function>(found);
}

}  // namespace linking
