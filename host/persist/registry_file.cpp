/*
 * Keeps classes in one JSON file with three sections: "classes" holds the entries by class id,
 * "progIds" maps a programmatic id to a class id, and "typeLibs" maps a type library id to its
 * library. Lookups go through a cached parse that is renewed when the file's stamp changes, then
 * check just the parts they touch. Register and Unregister drop the cache and edit freshly read
 * content under the file's lock, after checking it more widely than a single lookup does.
 */
#include "host/persist/registry_file.h"

#include <exception>

#include "host/automation/runtime_error.h"
#include "host/persist/json_file.h"
#include "host/platform/file_stamp.h"

namespace host {
namespace {

const char* kWhat = "class registry";

[[noreturn]] void Damaged(const std::filesystem::path& file, const std::string& detail) {
  throw RuntimeError(kErrBadFileFormat,
                     "The class registry file " + file.string() + " is damaged: " + detail);
}

// Turns one member of "classes" into an entry, taking the class id from the member's key. Absent
// members get defaults, but an entry without a programmatic id or a library is damage, since a
// lookup could do nothing with it.
ClassEntry EntryFromJson(const std::filesystem::path& file, const std::string& clsid,
                         const nlohmann::json& value) {
  auto guid = Guid::Parse(clsid);
  if (!guid || !value.is_object()) Damaged(file, "bad class entry " + clsid);
  ClassEntry entry;
  entry.clsid = *guid;
  // value() returns the default for an absent key but throws when the key holds another type, such
  // as a number under "name"; the handler turns that into the file format error.
  try {
    entry.name = value.value("name", "");
    entry.prog_id = value.value("progId", "");
    entry.library = value.value("library", "");
    entry.control = value.value("control", false);
    entry.toolbox_bitmap = value.value("toolboxBitmap", "");
    entry.version = value.value("version", "");
    // A type library id that is absent or does not parse is tolerated and leaves the entry's
    // default Guid.
    auto library = Guid::Parse(value.value("typeLib", ""));
    if (library) entry.type_library = *library;
  } catch (const nlohmann::json::exception&) {
    Damaged(file, "bad value in class entry " + clsid);
  }
  if (entry.prog_id.empty() || entry.library.empty()) Damaged(file, "incomplete class " + clsid);
  return entry;
}

// Returns null for an absent section, which callers treat as empty. The pointer leads into
// `content`, so it must not outlive it.
const nlohmann::json* Section(const std::filesystem::path& file, const nlohmann::json& content,
                              const char* name) {
  auto found = content.find(name);
  if (found == content.end()) return nullptr;
  if (!found->is_object()) Damaged(file, std::string("'") + name + "' is not an object");
  return &*found;
}

// The class a programmatic id names; damage when it names none.
Guid ClassOfProgId(const std::filesystem::path& file, const std::string& prog_id,
                   const nlohmann::json& value) {
  std::optional<Guid> clsid;
  if (value.is_string()) clsid = Guid::Parse(value.get<std::string>());
  if (!clsid) Damaged(file, "programmatic id " + prog_id + " names no class");
  return *clsid;
}

// The key must equal the text of ToString exactly, which is also the form Register writes.
std::optional<ClassEntry> FindClass(const std::filesystem::path& file,
                                    const nlohmann::json& content, const Guid& clsid) {
  const nlohmann::json* classes = Section(file, content, "classes");
  if (classes == nullptr) return std::nullopt;
  auto found = classes->find(clsid.ToString());
  if (found == classes->end()) return std::nullopt;
  return EntryFromJson(file, clsid.ToString(), *found);
}

// Writers refuse a file that any reader would call damaged, so they never rewrite one: every
// section, every class entry and every programmatic id is checked as a lookup would check it.
void CheckNotDamaged(const std::filesystem::path& file, const nlohmann::json& content) {
  Section(file, content, "typeLibs");
  if (const nlohmann::json* prog_ids = Section(file, content, "progIds")) {
    for (auto it = prog_ids->begin(); it != prog_ids->end(); ++it) {
      ClassOfProgId(file, it.key(), it.value());
    }
  }
  const nlohmann::json* classes = Section(file, content, "classes");
  if (classes == nullptr) return;
  for (auto it = classes->begin(); it != classes->end(); ++it) {
    EntryFromJson(file, it.key(), it.value());
  }
}

}  // namespace

// One read of the file, good or failed, tied to the stamp it was read under. When `error` is set,
// `content` holds nothing usable, so Current throws before handing the snapshot out.
struct RegistryFile::Snapshot {
  FileStamp stamp;
  nlohmann::json content;
  std::exception_ptr error;  // what reading it raised, raised again by each lookup
};

std::shared_ptr<const RegistryFile::Snapshot> RegistryFile::Current() const {
  // The stamp is taken before the read: a change during the read shows at the next lookup.
  FileStamp stamp = StampOf(file_);
  if (!cache_ || !(cache_->stamp == stamp)) {
    auto snapshot = std::make_shared<Snapshot>();
    snapshot->stamp = stamp;
    // A failure is cached like a success, so a damaged file is not parsed again for each lookup
    // until its stamp changes.
    try {
      snapshot->content = ReadJsonFile(file_, kWhat);
    } catch (...) {
      snapshot->error = std::current_exception();
    }
    cache_ = std::move(snapshot);
  }
  if (cache_->error) std::rethrow_exception(cache_->error);
  return cache_;
}

// Resolves in two steps, programmatic id to class id and class id to entry. An id whose class has
// no entry gives null, while a value that is not a class id at all is damage. The local shared
// pointer keeps the content alive while pointers into it are in use.
std::optional<ClassEntry> RegistryFile::FindByProgId(const std::string& prog_id) const {
  std::shared_ptr<const Snapshot> snapshot = Current();
  const nlohmann::json* prog_ids = Section(file_, snapshot->content, "progIds");
  if (prog_ids == nullptr) return std::nullopt;
  auto found = prog_ids->find(prog_id);
  if (found == prog_ids->end()) return std::nullopt;
  return FindClass(file_, snapshot->content, ClassOfProgId(file_, prog_id, *found));
}

std::optional<ClassEntry> RegistryFile::FindByClsid(const Guid& clsid) const {
  std::shared_ptr<const Snapshot> snapshot = Current();
  return FindClass(file_, snapshot->content, clsid);
}

// One bad entry makes the whole call throw; no partial list is returned.
std::vector<ClassEntry> RegistryFile::Classes() const {
  std::shared_ptr<const Snapshot> snapshot = Current();
  const nlohmann::json& content = snapshot->content;
  std::vector<ClassEntry> entries;
  const nlohmann::json* classes = Section(file_, content, "classes");
  if (classes == nullptr) return entries;
  for (auto it = classes->begin(); it != classes->end(); ++it) {
    entries.push_back(EntryFromJson(file_, it.key(), it.value()));
  }
  return entries;
}

void RegistryFile::Register(const ClassEntry& entry) {
  // Dropped before the write, so the next lookup reads the file again even if its stamp should
  // look unchanged.
  cache_.reset();
  UpdateJsonFile(file_, kWhat, [&](nlohmann::json& content) {
    CheckNotDamaged(file_, content);
    // operator[] adds a missing section as null, which is then made an object. A section that was
    // already there is an object by now, because the check above throws otherwise.
    for (const char* section : {"classes", "progIds", "typeLibs"}) {
      if (!content[section].is_object()) content[section] = nlohmann::json::object();
    }
    // Replaces the whole entry, so members of an earlier registration of this class do not
    // survive.
    content["classes"][entry.clsid.ToString()] = {
        {"name", entry.name},
        {"progId", entry.prog_id},
        {"library", entry.library.string()},
        {"control", entry.control},
        {"toolboxBitmap", entry.toolbox_bitmap},
        {"typeLib", entry.type_library.ToString()},
        {"version", entry.version},
    };
    // The last registration wins: a programmatic id that belonged to another class now names this
    // one.
    content["progIds"][entry.prog_id] = entry.clsid.ToString();
    content["typeLibs"][entry.type_library.ToString()] = {
        {"library", entry.library.string()},
        {"version", entry.version},
    };
  });
}

// Erasing what is absent does nothing, so unregistering an unknown class is no error, though the
// file is still rewritten.
void RegistryFile::Unregister(const ClassEntry& entry) {
  cache_.reset();
  UpdateJsonFile(file_, kWhat, [&](nlohmann::json& content) {
    CheckNotDamaged(file_, content);
    std::string clsid = entry.clsid.ToString();
    if (content.contains("classes") && content["classes"].is_object()) {
      content["classes"].erase(clsid);
    }
    if (content.contains("progIds") && content["progIds"].is_object()) {
      auto& prog_ids = content["progIds"];
      auto found = prog_ids.find(entry.prog_id);
      // If class A registered an id and class B later registered the same one, the value is B's
      // class id, and unregistering A leaves it in place.
      if (found != prog_ids.end() && *found == clsid) prog_ids.erase(found);
    }
    if (content.contains("typeLibs") && content["typeLibs"].is_object()) {
      auto& libraries = content["typeLibs"];
      auto found = libraries.find(entry.type_library.ToString());
      // The object test comes first because value() throws on anything else, and CheckNotDamaged
      // does not look inside the members of "typeLibs".
      if (found != libraries.end() && found->is_object() &&
          found->value("library", "") == entry.library.string()) {
        libraries.erase(found);
      }
    }
  });
}

}  // namespace host
