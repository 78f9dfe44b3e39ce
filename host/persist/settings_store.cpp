#include "host/persist/settings_store.h"

#include "host/automation/runtime_error.h"
#include "host/persist/json_file.h"

namespace host {
namespace {

const char* kWhat = "settings";

}  // namespace

std::string SettingsStore::GetSetting(const std::string& application, const std::string& section,
                                      const std::string& key,
                                      const std::string& default_value) const {
  nlohmann::json content = ReadJsonFile(file_, kWhat);
  auto app = content.find(application);
  if (app == content.end() || !app->is_object()) return default_value;
  auto sec = app->find(section);
  if (sec == app->end() || !sec->is_object()) return default_value;
  auto value = sec->find(key);
  if (value == sec->end()) return default_value;
  if (!value->is_string()) {
    throw RuntimeError(kErrBadFileFormat, "The settings file " + file_.string() +
                                              " is damaged: a value is not a text");
  }
  return value->get<std::string>();
}

void SettingsStore::SaveSetting(const std::string& application, const std::string& section,
                                const std::string& key, const std::string& value) {
  UpdateJsonFile(file_, kWhat, [&](nlohmann::json& content) {
    nlohmann::json& app = content[application];
    if (!app.is_object()) app = nlohmann::json::object();
    nlohmann::json& sec = app[section];
    if (!sec.is_object()) sec = nlohmann::json::object();
    sec[key] = value;
  });
}

}  // namespace host
