#pragma once
// Runs a form in a real window through SDL2: paints it, turns the pointer and the keyboard into
// input for its controls, and moves the runtime's clock (and so its timers) with real time.

#include <string>

namespace host {

class Runtime;
class Form;

// Whether a display is there to open a window on.
bool DisplayAvailable();

// Shows `form` until the window is closed; returns 0, or 1 when no window could be opened (the
// reason goes to standard error).
int RunFormInWindow(Runtime& runtime, Form& form, const std::string& title);

}  // namespace host
