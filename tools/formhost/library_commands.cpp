/*
 * Loads a control library into this process and calls a function it exports, either to register or
 * unregister it or to get the type description to print. Both commands return 0 on success and 1
 * on failure, and turn a host::RuntimeError into a message on err. Registering takes a path only,
 * while printing falls back to the registry when its argument is not a regular file.
 */
#include "tools/formhost/library_commands.h"

#include <filesystem>
#include <ostream>

#include "host/automation/runtime_error.h"
#include "host/container/class_factory.h"
#include "host/persist/registry_file.h"
#include "host/platform/shared_library.h"
#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"

namespace formhost {
namespace {

// Null means either that the export is absent or that it returned null; the caller reports both
// alike.
const host::TypeLibraryInfo* TypeLibraryOf(const host::SharedLibrary& library) {
  auto get = reinterpret_cast<host::DllGetTypeLibraryFn>(library.Symbol("DllGetTypeLibrary"));
  return get == nullptr ? nullptr : get();
}

}  // namespace

int RegisterLibrary(const std::string& path, bool unregister, std::ostream& out,
                    std::ostream& err) {
  try {
    host::SharedLibrary library(std::filesystem::absolute(host::PathFromUtf8(path)));
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = reinterpret_cast<host::DllRegisterServerFn>(library.Symbol(entry));
    if (call == nullptr) {
      err << "formhost: " << path << " does not export " << entry << "\n";
      return 1;
    }
    int32_t result = call();
    if (result != host::kResultOk) {
      // The unsigned cast prints a negative result as its bit pattern, and std::dec restores the
      // caller's stream.
      err << "formhost: " << entry << " of " << path << " failed (0x" << std::hex
          << static_cast<uint32_t>(result) << std::dec << ")\n";
      return 1;
    }
    out << (unregister ? "unregistered " : "registered ") << path << " in "
        << host::PathToUtf8(host::DefaultRegistryPath()) << "\n";
    return 0;
  } catch (const host::RuntimeError& error) {
    err << "formhost: " << error.Description() << "\n";
    return 1;
  }
}

int PrintTypeLibrary(const std::string& name_or_path, std::ostream& out, std::ostream& err) {
  try {
    std::filesystem::path library_path = host::PathFromUtf8(name_or_path);
    std::error_code missing;
    // With an error_code, a path that cannot be examined gives false instead of throwing, so a
    // plain name goes on to the lookup.
    if (!std::filesystem::is_regular_file(library_path, missing)) {
      library_path.clear();
      host::RegistryFile registry(host::DefaultRegistryPath());
      for (const host::ClassEntry& entry : registry.Classes()) {
        // The added dot makes "Songdeck" match "Songdeck.Tunelane" but not "Songdecks.Tunelane".
        // With several matches the last one is used.
        if (entry.prog_id.rfind(name_or_path + ".", 0) == 0) library_path = entry.library;
      }
      if (library_path.empty()) {
        err << "formhost: no registered type library named " << name_or_path << " (registry "
            << host::PathToUtf8(registry.File()) << ")\n";
        return 1;
      }
    }
    // Stays in scope until the description is printed, since info comes from the library's own
    // code.
    host::SharedLibrary library(library_path);
    const host::TypeLibraryInfo* info = TypeLibraryOf(library);
    if (info == nullptr) {
      err << "formhost: " << host::PathToUtf8(library_path) << " has no type library\n";
      return 1;
    }
    out << host::DescribeTypeLibrary(*info);
    return 0;
  } catch (const host::RuntimeError& error) {
    err << "formhost: " << error.Description() << "\n";
    return 1;
  }
}

}  // namespace formhost
