#pragma once
// The per-user first-use marker a control library writes when one of its controls is placed
// new: "Settings" / "ShowAbout" under the library's title, turned from "False" to "True".

#include <string>

namespace host {

class SettingsStore;

// Ignores every failure of the settings store; an unreadable or unwritable store leaves the
// marker as it was.
void RecordFirstUse(SettingsStore& settings, const std::string& application) noexcept;

}  // namespace host
