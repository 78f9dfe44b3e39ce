#pragma once
// Runs a form in a real window through SDL2: paints it when something changed, turns the
// pointer, the wheel and the keyboard into input for its controls, moves the focus with Tab,
// follows the window's size, and moves the runtime's clock (and so its timers) with real time.

#include <string>

namespace host {

class Runtime;
class Form;

// Whether the environment names a display to open a window on.
bool DisplayAvailable();

// Opens the display for this process, once. A display that does not answer within two seconds,
// or that the window system cannot use, fails with the reason in `reason`, naming the display.
bool OpenDisplay(std::string& reason);

// Twips per pixel of the open display: 1440 over its dots per inch (15 at 96); 15 when the
// display does not tell.
float DisplayTwipsPerPixel();

// Shows `form` until the window is closed, opening the display first where needed; returns 0,
// or 1 when no window could be opened (the reason goes to standard error).
int RunFormInWindow(Runtime& runtime, Form& form, const std::string& title);

}  // namespace host
