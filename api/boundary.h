#pragma once
// The API's one rule for failures, the engine's: whatever goes wrong reaches the program as a
// RuntimeError. Errors of the runtime pass unchanged; anything else is given the runtime's number
// for it.

#include <filesystem>
#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

#include "host/automation/runtime_error.h"
#include "host/engine/form_engine.h"

namespace formhost {

using host::Guarded;

// A path from UTF-8 text, whatever the system's own encoding of file names.
inline std::filesystem::path PathOfUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

}  // namespace formhost
