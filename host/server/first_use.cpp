#include "host/server/first_use.h"

#include "host/persist/settings_store.h"

namespace host {

void RecordFirstUse(SettingsStore& settings, const std::string& application) noexcept {
  // A read that fails counts as "False": the marker is written where the store allows it. A
  // store that cannot be read as a whole refuses the write too, so it is left as it was.
  std::string marker = "False";
  try {
    marker = settings.GetSetting(application, "Settings", "ShowAbout", "False");
  } catch (...) {
  }
  if (marker != "False") return;
  try {
    settings.SaveSetting(application, "Settings", "ShowAbout", "True");
  } catch (...) {
    // A marker that cannot be written stays as it was.
  }
}

}  // namespace host
