// SPDX-License-Identifier: MIT
#include <dlfcn.h>

#include <stdexcept>
#include <string>

#include "loaded_module.hpp"

namespace linking {

namespace {

std::string last_error() {
  const char* reason = dlerror();
  return reason != nullptr ? reason : "unknown reason";
}

}  // namespace

// RTLD_LOCAL keeps the plugin's symbols to itself, as a host that loads
// plugins normally does.
loaded_module::loaded_module(const char* path) : handle_(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {
  if (handle_ == nullptr) {
    throw std::runtime_error("cannot load " + std::string(path) + ": " + last_error());
  }
}

loaded_module::~loaded_module() { dlclose(handle_); }

any_function loaded_module::function(const char* name) const {
  void* found = dlsym(handle_, name);
  if (found == nullptr) {
    throw std::runtime_error("no function " + std::string(name) + ": " + last_error());
  }
  return reinterpret_cast<any_function>(found);
}

}  // namespace linking
