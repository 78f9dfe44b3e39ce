/*
 * Turns a programmatic id into a new control, a type library or the bytes of a toolbox bitmap.
 * Each of these requests goes through Load first, which resolves the registration and opens the
 * library on first use, then looks up one exported function by name and calls it. Opened libraries
 * stay in libraries_ as long as the registry object, so later requests reuse them. A missing
 * registration or library ends in kErrCannotCreateObject, while a missing bitmap is an ordinary
 * empty result.
 */
#include "host/server/class_registry.h"

#include "host/automation/runtime_error.h"
#include "host/platform/utf8_path.h"
#include "host/server/server.h"
#include "host/server/system_classes.h"

namespace host {
namespace {

[[noreturn]] void CannotCreate(const std::string& prog_id, const std::string& reason) {
  throw RuntimeError(kErrCannotCreateObject, "Cannot create '" + prog_id + "': " + reason);
}

}  // namespace

// Fills `entry` before touching the library, so callers can name its path and class id in their
// own errors. The returned reference stays valid as further libraries are added, because std::map
// never moves its elements.
const SharedLibrary& ClassRegistry::Load(const std::string& prog_id, ClassEntry& entry) {
  std::optional<ClassEntry> found;
#ifdef _WIN32
  // Windows: ProgID -> CLSID -> InprocServer32 in the system's registry, as any container finds
  // a control.
  if (SystemClassRegistryInUse()) {
    found = FindSystemClass(prog_id);
    if (!found) {
      CannotCreate(prog_id, "the class is not registered (HKEY_CLASSES_ROOT)");
    }
  }
#endif
  try {
    // Skipped when the system registry has already answered.
    if (!found) found = file_.FindByProgId(prog_id);
  } catch (const RuntimeError& error) {
    CannotCreate(prog_id, error.Description());
  }
  if (!found) {
    CannotCreate(prog_id,
                 "the class is not registered (class registry " + PathToUtf8(file_.File()) + ")");
  }
  entry = *found;
  // Keyed by path, not by id: two classes registered with the same library path share one loaded
  // copy.
  auto loaded = libraries_.find(entry.library);
  if (loaded != libraries_.end()) return loaded->second;
  std::error_code error;
  // The error_code overload does not throw; a path that cannot be examined counts as missing.
  if (!std::filesystem::exists(entry.library, error)) {
    CannotCreate(prog_id, "its library " + PathToUtf8(entry.library) + " is missing");
  }
  try {
    auto [it, added] = libraries_.emplace(entry.library, SharedLibrary(entry.library));
    return it->second;
  } catch (const RuntimeError& failure) {
    CannotCreate(prog_id, failure.Description());
  }
}

std::shared_ptr<UserControl> ClassRegistry::CreateObject(const std::string& prog_id,
                                                         Runtime& runtime) {
  ClassEntry entry;
  const SharedLibrary& library = Load(prog_id, entry);
  auto get_class_object =
      reinterpret_cast<DllGetClassObjectFn>(library.Symbol("DllGetClassObject"));
  if (get_class_object == nullptr) {
    CannotCreate(prog_id,
                 "its library " + PathToUtf8(entry.library) + " does not export DllGetClassObject");
  }
  void* object = nullptr;
  int32_t result = get_class_object(&entry.clsid, &kClassFactoryInterface, &object);
  if (result != kResultOk || object == nullptr) {
    CannotCreate(prog_id, "its library " + PathToUtf8(entry.library) +
                              " does not serve the class " + entry.clsid.ToString());
  }
  // The cast from void* relies on the library having stored a ClassFactory pointer, which is what
  // kClassFactoryInterface asks for.
  return static_cast<ClassFactory*>(object)->CreateInstance(runtime);
}

const TypeLibraryInfo& ClassRegistry::TypeLibraryOf(const std::string& prog_id) {
  ClassEntry entry;
  const SharedLibrary& library = Load(prog_id, entry);
  auto get_library = reinterpret_cast<DllGetTypeLibraryFn>(library.Symbol("DllGetTypeLibrary"));
  if (get_library == nullptr || get_library() == nullptr) {
    CannotCreate(prog_id, "its library " + PathToUtf8(entry.library) + " has no type library");
  }
  return *get_library();
}

std::vector<uint8_t> ClassRegistry::ToolboxBitmapOf(const std::string& prog_id) {
  ClassEntry entry;
  const SharedLibrary& library = Load(prog_id, entry);
  auto get_resource = reinterpret_cast<DllGetResourceFn>(library.Symbol("DllGetResource"));
  size_t size = 0;
  const uint8_t* bytes =
      get_resource != nullptr ? get_resource(kToolboxBitmapResource, &size) : nullptr;
  if (bytes == nullptr) return {};
  // Copied, so the caller's bytes do not depend on the library's memory.
  return std::vector<uint8_t>(bytes, bytes + size);
}

}  // namespace host
