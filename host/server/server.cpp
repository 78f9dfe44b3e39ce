/*
 * Describes a library's one class as a registry entry, writes or removes that entry, and hands out
 * the library's class factory. Registering and unregistering choose between the system's registry
 * and the registry file by the same test, so both reach the same place while the scope and the
 * environment stay the same. Both run inside one guard, which turns exceptions into a result code
 * and a stored message; GetClassObject neither uses the guard nor touches that message.
 */
#include "host/server/server.h"

#include "host/automation/runtime_error.h"
#include "host/persist/registry_file.h"
#include "host/platform/user_paths.h"
#include "host/platform/utf8_path.h"

namespace host {
namespace {

std::string& ServerError() {
  static std::string text;
  return text;
}

// The bitmap is named by path and resource number: a library at C:\a.dll gives "C:\a.dll,30000". A
// path that was not found stays empty here; registering refuses it, while unregistering carries
// on.
ClassEntry EntryFor(const TypeLibraryInfo& library, const void* module_address) {
  ClassEntry entry;
  entry.clsid = library.control_class.guid;
  entry.name = library.control_class.name;
  entry.prog_id = library.control_class.prog_id;
  entry.library = ModulePathOf(module_address);
  entry.control = library.control_class.control;
  entry.toolbox_bitmap = PathToUtf8(entry.library) + "," + std::to_string(kToolboxBitmapResource);
  entry.type_library = library.guid;
  entry.version = std::to_string(library.major) + "." + std::to_string(library.minor);
  return entry;
}

template <class Work>
int32_t Guarded(Work work) {
  // Cleared before the work, so after a success the text is empty and not the reason for some
  // earlier failure.
  ServerError().clear();
  try {
    work();
    return kResultOk;
  } catch (const std::exception& error) {
    ServerError() = error.what();
    return kResultFail;
  }
}

#ifdef _WIN32
// A per-user registration, or any while the system's registry is in use, goes there.
bool InSystemRegistry(ClassScope scope) {
  return scope == ClassScope::User || SystemClassRegistryInUse();
}
#endif

}  // namespace

int32_t RegisterServer(const TypeLibraryInfo& library, const void* module_address,
                       [[maybe_unused]] ClassScope scope) {
  return Guarded([&] {
    ClassEntry entry = EntryFor(library, module_address);
    // Tested before either registry is touched, so this failure leaves nothing half written.
    if (entry.library.empty()) throw RuntimeError(kErrFileAccess, "Cannot find the library's path");
#ifdef _WIN32
    if (InSystemRegistry(scope)) return WriteSystemClass(entry, scope);
#endif
    RegistryFile(DefaultRegistryPath()).Register(entry);
  });
}

int32_t UnregisterServer(const TypeLibraryInfo& library, const void* module_address,
                         [[maybe_unused]] ClassScope scope) {
  return Guarded([&] {
    ClassEntry entry = EntryFor(library, module_address);
#ifdef _WIN32
    if (InSystemRegistry(scope)) return RemoveSystemClass(entry, scope);
#endif
    RegistryFile(DefaultRegistryPath()).Unregister(entry);
  });
}

const std::string& LastServerError() {
  return ServerError();
}

int32_t GetClassObject(const TypeLibraryInfo& library, ClassFactory& factory, const Guid* clsid,
                       const Guid* iid, void** object) {
  if (object == nullptr || clsid == nullptr || iid == nullptr) return kResultPointer;
  *object = nullptr;
  // The output is already null here, so a caller refused for the class or the interface holds no
  // stale pointer.
  if (!(*clsid == library.control_class.guid)) return kResultClassNotAvailable;
  if (!(*iid == kClassFactoryInterface)) return kResultNoInterface;
  *object = &factory;
  return kResultOk;
}

}  // namespace host
