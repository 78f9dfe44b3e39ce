#pragma once
// The scripted tour --headless runs: keys, the pointer on rows, the list's own bar and the
// volume bar, each step named on `out` before the events it causes.

#include <iosfwd>

#include <formhost/formhost.h>

namespace playlist {

void RunTour(formhost::Form& form, std::ostream& out);

}  // namespace playlist
