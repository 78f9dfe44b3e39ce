#pragma once
// Runs a form in a real window through SDL2: the form engine paints it when something changed
// and the window sends on only what differs; the pointer, the wheel and the keyboard reach the
// engine as input; the window's size is the form's; real time moves the runtime's clock.

#include <string>

namespace host {

class FormEngine;
class Runtime;

// Whether the environment names a display to open a window on.
bool DisplayAvailable();

// Opens the display for this process, once. A display that does not answer within two seconds,
// or that the window system cannot use, fails with the reason in `reason`, naming the display.
bool OpenDisplay(std::string& reason);

// Twips per pixel of the open display: 1440 over its dots per inch (15 at 96); 15 when the
// display does not tell.
float DisplayTwipsPerPixel();

// Opens the display and gives the runtime the display's twips per pixel, before any control
// exists, so controls lay out for it. False, with the reason, as OpenDisplay.
bool OpenDisplayFor(Runtime& runtime, std::string& reason);

// Shows the engine's form until the window is closed, opening the display first where needed;
// returns 0, or 1 when no window could be opened (the reason goes to standard error).
int RunFormInWindow(FormEngine& engine, const std::string& title);

}  // namespace host
