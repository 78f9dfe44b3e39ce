#include <windows.h>
// After windows.h:
#include <knownfolders.h>
#include <shlobj.h>

#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"
#include "host/platform/windows_text.h"

namespace host {

// The roaming application data folder, as on any Windows program; an absolute XDG_CONFIG_HOME
// moves it, as on Linux, so that builds and tests keep files of their own.
std::filesystem::path UserConfigFolder() {
  const std::filesystem::path config = PathFromUtf8(EnvironmentVariable(L"XDG_CONFIG_HOME"));
  if (config.is_absolute()) return config / "formhost";
  wchar_t* folder = nullptr;
  std::filesystem::path base = ".";
  if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &folder) == S_OK) {
    base = folder;
  }
  ::CoTaskMemFree(folder);
  return base / "formhost";
}

std::filesystem::path DefaultRegistryPath() {
  return UserConfigFolder() / "registry.json";
}
std::filesystem::path DefaultSettingsPath() {
  return UserConfigFolder() / "settings.json";
}

std::filesystem::path ProgramPath() {
  // The program's own module is the one GetModuleHandle names with no name.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length =
        ::GetModuleFileNameW(nullptr, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      return std::filesystem::path(name);
    }
    name.resize(name.size() * 2);
  }
}

std::filesystem::path ModulePathOf(const void* address) {
  HMODULE module = nullptr;
  if (!::GetModuleHandleExW(
          GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
          static_cast<const wchar_t*>(address), &module)) {
    return {};
  }
  // The name may be longer than MAX_PATH; the buffer grows until it fits.
  std::wstring name(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(module, name.data(), static_cast<DWORD>(name.size()));
    if (length == 0) return {};
    if (length < name.size()) {
      name.resize(length);
      break;
    }
    name.resize(name.size() * 2);
  }
  std::error_code error;
  std::filesystem::path path = std::filesystem::canonical(name, error);
  return error ? std::filesystem::path(name) : path;
}

}  // namespace host
