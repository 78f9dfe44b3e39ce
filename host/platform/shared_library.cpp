/*
 * Loads a library with dlopen and looks up its symbols through the handle the constructor stored.
 */
#include "host/platform/shared_library.h"

#include <dlfcn.h>

#include "host/automation/runtime_error.h"

namespace host {

SharedLibrary::SharedLibrary(const std::filesystem::path& path) : path_(path) {
  // RTLD_NOW resolves the library's undefined functions here, so a missing one fails the load
  // rather than a later call.
  handle_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle_ == nullptr) {
    const char* reason = ::dlerror();
    throw RuntimeError(kErrCannotCreateObject, "Cannot load the library " + path.string() + ": " +
                                                   (reason != nullptr ? reason : "unknown reason"));
  }
}

void* SharedLibrary::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : ::dlsym(handle_, name);
}

}  // namespace host
