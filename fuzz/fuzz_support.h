#pragma once
// What the fuzz targets share: a check that aborts (so libFuzzer keeps the input), a private
// folder of their own for the files they write, and the control libraries registered in a
// class registry inside it.

#include <dlfcn.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/server/class_factory.h"

namespace fuzz_support {

inline void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", what);
  std::abort();
}

// A folder of this process's own, removed when it ends. XDG_CONFIG_HOME points into it, so
// nothing touches the real user's registry or settings.
inline const std::filesystem::path& PrivateFolder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "host-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::filesystem::path made = pattern;
    ::setenv("XDG_CONFIG_HOME", (made / "config").c_str(), 1);
    static const std::filesystem::path removed_at_exit = made;
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(removed_at_exit, ignored);
    });
    return made;
  }();
  return folder;
}

inline void WriteFile(const std::filesystem::path& file, const uint8_t* data, size_t size) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  Require(static_cast<bool>(out), "cannot write the input file");
}

inline std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Registers both control libraries (paths given by the build) in the private folder's registry.
inline void RegisterControls() {
  PrivateFolder();
  for (const char* library : {SLIDEWELL_LIBRARY, SONGDECK_LIBRARY}) {
    void* handle = ::dlopen(library, RTLD_NOW);
    Require(handle != nullptr, "cannot load a control library");
    auto entry = reinterpret_cast<host::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"));
    Require(entry != nullptr && entry() == host::kResultOk, "cannot register a control library");
  }
}

}  // namespace fuzz_support
