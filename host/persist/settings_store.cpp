/*
 * Stores texts three objects deep, so saving "10" under App, Win and Left gives
 * {"App":{"Win":{"Left":"10"}}}. Reads parse the file anew on each call and take no lock, relying
 * on the atomic rename to show them a whole file. Saves go through UpdateJsonFile, whose default
 * of three indented levels puts each setting on its own line.
 */
#include "host/persist/settings_store.h"

#include "host/automation/runtime_error.h"
#include "host/persist/json_file.h"
#include "host/platform/utf8_path.h"

namespace host {
namespace {

const char* kWhat = "settings";

[[noreturn]] void Damaged(const std::filesystem::path& file, const std::string& detail) {
  throw RuntimeError(kErrBadFileFormat,
                     "The settings file " + PathToUtf8(file) + " is damaged: " + detail);
}

// The object under `name`, or null when there is none; anything else there is damage.
const nlohmann::json* Child(const std::filesystem::path& file, const nlohmann::json& parent,
                            const std::string& name) {
  auto found = parent.find(name);
  if (found == parent.end()) return nullptr;
  if (!found->is_object()) Damaged(file, "'" + name + "' is not a group of settings");
  return &*found;
}

}  // namespace

std::string SettingsStore::GetSetting(const std::string& application, const std::string& section,
                                      const std::string& key,
                                      const std::string& default_value) const {
  nlohmann::json content = ReadJsonFile(file_, kWhat);
  const nlohmann::json* app = Child(file_, content, application);
  // A missing application skips the section lookup, so a gap at either level ends in the default.
  const nlohmann::json* sec = app != nullptr ? Child(file_, *app, section) : nullptr;
  if (sec == nullptr) return default_value;
  auto value = sec->find(key);
  if (value == sec->end()) return default_value;
  // Saves write strings only, so another type counts as damage and is not converted.
  if (!value->is_string()) Damaged(file_, "the value of '" + key + "' is not a text");
  return value->get<std::string>();
}

void SettingsStore::SaveSetting(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value) {
  // The edit runs on content read under the lock, so settings saved meanwhile by another process
  // are kept. A throw from Child leaves before anything is written.
  UpdateJsonFile(file_, kWhat, [&](nlohmann::json& content) {
    // A group that is not a group is damage: refuse rather than replace what is there.
    if (Child(file_, content, application) == nullptr)
      content[application] = nlohmann::json::object();
    nlohmann::json& app = content[application];
    if (Child(file_, app, section) == nullptr) app[section] = nlohmann::json::object();
    app[section][key] = value;
  });
}

}  // namespace host
