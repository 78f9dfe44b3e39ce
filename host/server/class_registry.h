#pragma once
// Creating a control by programmatic id: the class registry names the library, which is loaded
// once and asked for its class factory.

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/persist/registry_file.h"
#include "host/platform/shared_library.h"
#include "host/server/class_factory.h"

namespace host {

class ClassRegistry {
 public:
  explicit ClassRegistry(std::filesystem::path registry_file) : file_(std::move(registry_file)) {}

  // Raises the cannot-create error (429) naming what is missing: the registration, the library
  // file, or an entry point.
  std::shared_ptr<UserControl> CreateObject(const std::string& prog_id, Runtime& runtime);
  // The type library of a registered class, loading its library.
  const TypeLibraryInfo& TypeLibraryOf(const std::string& prog_id);
  // The bytes of the class's toolbox bitmap (resource 30000, a BMP); empty when it has none.
  std::vector<uint8_t> ToolboxBitmapOf(const std::string& prog_id);

  const RegistryFile& File() const { return file_; }

 private:
  const SharedLibrary& Load(const std::string& prog_id, ClassEntry& entry);

  RegistryFile file_;
  std::map<std::filesystem::path, SharedLibrary> libraries_;
};

}  // namespace host
