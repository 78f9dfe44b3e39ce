#include <windows.h>

#include "host/automation/runtime_error.h"
#include "host/platform/shared_library.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"

namespace host {

// The library's own folder is searched first for the DLLs it needs (the host library beside it).
SharedLibrary::SharedLibrary(const std::filesystem::path& path) : path_(path) {
  const std::filesystem::path full = std::filesystem::absolute(path);
  handle_ = ::LoadLibraryExW(full.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (handle_ == nullptr) {
    throw RuntimeError(kErrCannotCreateObject, "Cannot load the library " + PathToUtf8(path) +
                                                   ": " + WindowsErrorText(::GetLastError()));
  }
}

void* SharedLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(handle_), name));
}

}  // namespace host
