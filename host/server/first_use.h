#pragma once
// The per-user first-use marker a control library writes when one of its controls is placed
// new: "Settings" / "ShowAbout" under the library's title, turned from "False" to "True".

#include <string>

namespace host {

class SettingsStore;

// Ignores every failure of the settings store. A marker that cannot be read is written anew; a
// store that cannot be read or written as a whole is left as it was.
void RecordFirstUse(SettingsStore& settings, const std::string& application) noexcept;

}  // namespace host
