/*
 * Works out the per-user folder from the environment, builds the registry and settings paths on
 * it, and asks the system which file the program or a given address came from.
 */
#include "host/platform/user_paths.h"

#include <dlfcn.h>

#include <cstdlib>

namespace host {

std::filesystem::path UserConfigFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  // A relative value is ignored, and so is an empty one, whose first character is the terminating
  // zero.
  if (config != nullptr && *config == '/') return std::filesystem::path(config) / "formhost";
  const char* home = std::getenv("HOME");
  std::filesystem::path base = (home != nullptr && *home != 0) ? home : ".";
  return base / ".config" / "formhost";
}

std::filesystem::path DefaultRegistryPath() {
  return UserConfigFolder() / "registry.json";
}
std::filesystem::path DefaultSettingsPath() {
  return UserConfigFolder() / "settings.json";
}

std::filesystem::path ProgramPath() {
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical("/proc/self/exe", error);
  return error ? std::filesystem::path() : path;
}

std::filesystem::path ModulePathOf(const void* address) {
  Dl_info info{};
  if (dladdr(address, &info) == 0 || info.dli_fname == nullptr) return {};
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical(info.dli_fname, error);
  // A name that cannot be resolved is returned as the loader gave it.
  return error ? std::filesystem::path(info.dli_fname) : path;
}

}  // namespace host
