#pragma once
// The system's class registry on Windows: the keys a container reads to create a control by
// programmatic id (HKEY_CLASSES_ROOT, or the current user's classes). Windows only.

#include <optional>
#include <string>

#include "host/persist/registry_file.h"

namespace host {

enum class ClassScope {
  Machine,  // HKEY_CLASSES_ROOT, which every COM client reads
  User,     // HKEY_CURRENT_USER\Software\Classes, for the current user only
};

// True while the runtime's class registry is the system's: always, unless an absolute
// XDG_CONFIG_HOME moves the per-user files (as the build and its tests do), which keeps the
// class registry in the registry file there and leaves the system's untouched.
bool SystemClassRegistryInUse();

// Writes the class's keys: CLSID\{...} with InprocServer32, ProgID, VersionIndependentProgID,
// Control, ToolboxBitmap32 and MiscStatus, and the programmatic id's key. Raises the runtime's
// file access error (75) with the system's reason when a key cannot be written.
void WriteSystemClass(const ClassEntry& entry, ClassScope scope);
// Removes exactly those keys: the programmatic id's only while it still names this class.
void RemoveSystemClass(const ClassEntry& entry, ClassScope scope);
// The class a programmatic id names, with the library its InprocServer32 key gives; none when
// either key is missing.
std::optional<ClassEntry> FindSystemClass(const std::string& prog_id);

}  // namespace host
