#pragma once
// The API's one rule for failures: whatever goes wrong reaches the program as a RuntimeError.
// Errors of the runtime pass unchanged; anything else is given the runtime's number for it.

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/automation/runtime_error.h"

namespace formhost {

constexpr int32_t kErrOutOfMemory = 7;

template <class Work>
auto Guarded(Work&& work) -> decltype(work()) {
  try {
    return work();
  } catch (const host::RuntimeError&) {
    throw;
  } catch (const std::bad_alloc&) {
    throw host::RuntimeError(kErrOutOfMemory, "Out of memory");
  } catch (const std::filesystem::filesystem_error& error) {
    throw host::RuntimeError(host::kErrFileAccess, error.what());
  } catch (const std::exception& error) {
    throw host::RuntimeError(host::kErrInvalidCall, error.what());
  }
}

// A path from UTF-8 text, whatever the system's own encoding of file names.
inline std::filesystem::path PathOfUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace formhost
