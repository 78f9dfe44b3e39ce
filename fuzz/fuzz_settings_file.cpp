// Any bytes as the settings file: reading a setting gives a text or the file format error
// (321); writing one either refuses (321 for a damaged file, left as it was; 75 for a file that
// would grow too large) or writes a file that reads back with the new setting in it.

#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "host/automation/runtime_error.h"
#include "host/persist/settings_store.h"
#include "host/server/first_use.h"

using fuzz_support::Require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::filesystem::path path = fuzz_support::PrivateFolder() / "settings.json";
  fuzz_support::WriteFile(path, data, size);
  host::SettingsStore store(path);
  bool damaged = false;
  try {
    store.GetSetting("Songdeck", "Settings", "ShowAbout", "False");
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrBadFileFormat, "reading raised another error");
    damaged = true;
  }
  const std::string before(reinterpret_cast<const char*>(data), size);
  try {
    store.SaveSetting("Fuzz", "Section", "Key", "välue");
    Require(store.GetSetting("Fuzz", "Section", "Key", "") == "välue", "the setting is lost");
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrBadFileFormat || error.Number() == host::kErrFileAccess,
            "writing raised another error");
    Require(fuzz_support::ReadFile(path) == before, "a refused write changed the file");
  }
  if (!damaged) host::RecordFirstUse(store, "Songdeck");
  return 0;
}
