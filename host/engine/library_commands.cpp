/*
 * Registers, unregisters and describes control libraries on behalf of a command line. Both
 * commands resolve their argument with LibraryFile, load the library and call an entry point it
 * exports. Success is written to `out` and returns 0; a failure is explained on `err` and returns
 * 1. Runtime errors are turned into such messages here, while other exceptions reach the caller.
 */
#include "host/engine/library_commands.h"

#include <filesystem>
#include <ostream>

#include "host/automation/runtime_error.h"
#include "host/persist/registry_file.h"
#include "host/platform/shared_library.h"
#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"
#include "host/server/class_factory.h"
#include "host/server/server.h"
#ifdef _WIN32
#include "host/server/system_classes.h"
#endif

namespace host {
namespace {

const host::TypeLibraryInfo* TypeLibraryOf(const host::SharedLibrary& library) {
  auto get = reinterpret_cast<host::DllGetTypeLibraryFn>(library.Symbol("DllGetTypeLibrary"));
  // A library without the export gives null, just as one whose function returns null.
  return get == nullptr ? nullptr : get();
}

// Where registering writes: the system's class registry on Windows, unless the per-user files
// were moved; the per-user registry file otherwise.
std::string RegistryShown() {
#ifdef _WIN32
  if (host::SystemClassRegistryInUse()) return "the system's class registry (HKEY_CLASSES_ROOT)";
#endif
  return host::PathToUtf8(host::DefaultRegistryPath());
}

bool IsPath(const std::string& name_or_path) {
  // Only a name with a folder part counts as a path: ./libSongdeck.so is one, a bare
  // libSongdeck.so is looked up as a registered name.
  return host::PathFromUtf8(name_or_path).has_parent_path();
}

// The file of a library named by path or by its registered name; empty, with the reason on
// `err`, when there is none.
std::filesystem::path LibraryFile(const std::string& name_or_path, std::ostream& err) {
  if (IsPath(name_or_path)) return std::filesystem::absolute(host::PathFromUtf8(name_or_path));
  host::RegistryFile registry(host::DefaultRegistryPath());
  for (const host::ClassEntry& entry : registry.Classes()) {
    // The added dot makes the whole first part match: Songdeck finds Songdeck.List but not
    // Songdeck2.List. The first such class decides the file.
    if (entry.prog_id.rfind(name_or_path + ".", 0) == 0) return entry.library;
  }
  err << "formhost: no registered library named " << name_or_path << " (class registry "
      << host::PathToUtf8(registry.File()) << "); give a library by its path";
  // The error code keeps exists() from throwing; if the check fails, only the suggestion is left
  // out.
  std::error_code error;
  if (std::filesystem::exists(host::PathFromUtf8(name_or_path), error)) {
    err << ", such as ./" << name_or_path;
  }
  err << "\n";
  return {};
}

}  // namespace

int RegisterLibrary(const std::string& name_or_path, bool unregister, std::ostream& out,
                    std::ostream& err) {
  try {
    const std::filesystem::path path = LibraryFile(name_or_path, err);
    // LibraryFile has already written the reason to `err`.
    if (path.empty()) return 1;
    host::SharedLibrary library(path);
    const char* entry = unregister ? "DllUnregisterServer" : "DllRegisterServer";
    auto call = reinterpret_cast<host::DllRegisterServerFn>(library.Symbol(entry));
    if (call == nullptr) {
      err << "formhost: " << path.string() << " does not export " << entry << "\n";
      return 1;
    }
    int32_t result = call();
    // The result is printed as unsigned, so a negative one shows as eight hex digits, and std::dec
    // then returns the caller's stream to decimal.
    if (result != host::kResultOk) {
      // The entry point returns only a result; the runtime kept why it failed.
      err << "formhost: " << entry << " of " << path.string() << " failed (0x" << std::hex
          << static_cast<uint32_t>(result) << std::dec << ")";
      if (!host::LastServerError().empty()) err << ": " << host::LastServerError();
      err << "\n";
      return 1;
    }
    out << (unregister ? "unregistered " : "registered ") << host::PathToUtf8(path) << " in "
        << RegistryShown() << "\n";
    return 0;
  } catch (const host::RuntimeError& error) {
    err << "formhost: " << error.Description() << "\n";
    return 1;
  }
}

int PrintTypeLibrary(const std::string& name_or_path, std::ostream& out, std::ostream& err) {
  try {
    const std::filesystem::path path = LibraryFile(name_or_path, err);
    if (path.empty()) return 1;
    host::SharedLibrary library(path);
    // `info` comes from the loaded library, so `library` has to stay in scope until the
    // description is written.
    const host::TypeLibraryInfo* info = TypeLibraryOf(library);
    if (info == nullptr) {
      err << "formhost: " << host::PathToUtf8(path) << " has no type library\n";
      return 1;
    }
    out << host::DescribeTypeLibrary(*info);
    return 0;
  } catch (const host::RuntimeError& error) {
    err << "formhost: " << error.Description() << "\n";
    return 1;
  }
}

std::string RegistrationHint(int32_t error_number, const std::string& description) {
  // The number alone is not enough: the text must also contain "not registered", in this exact
  // case. Rewording that message where it is raised would silently drop the hint.
  if (error_number != host::kErrCannotCreateObject ||
      description.find("not registered") == std::string::npos) {
    return {};
  }
  return "register the control libraries first, Slidewell before Songdeck (the list embeds the "
         "bar): formhost register PATH/libSlidewell.so, then formhost register "
         "PATH/libSongdeck.so; or set XDG_CONFIG_HOME to a folder whose class registry has them "
         "(a build registers its own into build/dev/config)";
}

}  // namespace host
