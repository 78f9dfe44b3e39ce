#pragma once
// Where the per-user files of the runtime live: a folder under the XDG config folder, so that
// setting XDG_CONFIG_HOME moves the settings store and the class registry together.

#include <filesystem>

namespace host {

std::filesystem::path UserConfigFolder();
std::filesystem::path DefaultRegistryPath();
std::filesystem::path DefaultSettingsPath();

// The file the code at this address was loaded from (a shared library or the program).
std::filesystem::path ModulePathOf(const void* address);
// The running program's own file, however it was started (through PATH, a link, a relative
// path); empty when the system does not tell.
std::filesystem::path ProgramPath();

}  // namespace host
