#pragma once
// The scripted tour --headless runs: keys, the pointer on rows, the wheel, the list's own bar
// and the volume bar, each step named on `out` before the events it causes.

#include <iosfwd>

#include <formhost/formhost.h>

namespace playlist {

// The names of the list and of the volume bar on the playlist form.
inline constexpr const char* kListName = "Tunelane1";
inline constexpr const char* kVolumeName = "Glidestrip1";

void RunTour(formhost::Form& form, std::ostream& out);

}  // namespace playlist
