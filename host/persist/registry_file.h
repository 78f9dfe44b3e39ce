#pragma once
// The per-user class registry: which library serves which class, under which programmatic id.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/automation/guid.h"

namespace host {

struct ClassEntry {
  Guid clsid;
  std::string name;
  std::string prog_id;
  std::filesystem::path library;
  bool control = false;
  std::string toolbox_bitmap;  // "library path,resource number"
  Guid type_library;
  std::string version;  // of the type library, "1.0"
};

class RegistryFile {
 public:
  explicit RegistryFile(std::filesystem::path file) : file_(std::move(file)) {}

  // Raises the runtime's file format error when the file is damaged; reading never writes. The
  // file is read and parsed once, and again only when it has changed (its FileStamp), however
  // many classes are looked up.
  std::optional<ClassEntry> FindByProgId(const std::string& prog_id) const;
  std::optional<ClassEntry> FindByClsid(const Guid& clsid) const;
  std::vector<ClassEntry> Classes() const;

  // Writes the class, its programmatic id and its type library.
  void Register(const ClassEntry& entry);
  // Removes exactly what Register wrote for this class: the programmatic id and the type
  // library only while they still point at this class and library.
  void Unregister(const ClassEntry& entry);

  const std::filesystem::path& File() const { return file_; }

 private:
  struct Snapshot;
  // The content as it stands: the cached one while the file's stamp is unchanged.
  std::shared_ptr<const Snapshot> Current() const;

  std::filesystem::path file_;
  mutable std::shared_ptr<const Snapshot> cache_;
};

}  // namespace host
