#include "host/container/first_use.h"

#include "host/persist/settings_store.h"

namespace host {

void RecordFirstUse(SettingsStore& settings, const std::string& application) noexcept {
  std::string marker;
  try {
    marker = settings.GetSetting(application, "Settings", "ShowAbout", "False");
  } catch (...) {
    return;  // a marker that cannot be read is not rewritten either
  }
  if (marker != "False") return;
  try {
    settings.SaveSetting(application, "Settings", "ShowAbout", "True");
  } catch (...) {
    // A marker that cannot be written stays as it was.
  }
}

}  // namespace host
