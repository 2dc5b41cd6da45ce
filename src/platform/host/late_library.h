#pragma once

// A shared library opened when it is first needed rather than with the program: the program's start waits
// for every library that it is linked with, and for all that those bring.

#include <dlfcn.h>

#include <string>

namespace lumen {

class LateLibrary {
 public:
  // Opens it; on failure `Failure` says why, and every `Find` leaves its function null. Never closed, as
  // the functions found in it may be called until the process ends.
  explicit LateLibrary(const char* name) : name_(name), handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL)) {
    if (!handle_) failure_ = dlerror();
  }

  // Points `function` at the library's `symbol`; if it lacks it, `function` is null and `Failure` says so.
  template <class Function>
  void Find(Function*& function, const char* symbol) {
    function = handle_ ? reinterpret_cast<Function*>(dlsym(handle_, symbol)) : nullptr;
    if (!function && failure_.empty()) failure_ = name_ + " lacks " + symbol;
  }

  // Empty while it is open with every function found so far.
  const std::string& Failure() const { return failure_; }

 private:
  std::string name_;
  void* handle_;
  std::string failure_;
};

}  // namespace lumen
