#pragma once
// The native Win32 window of a form, in two steps for a program that drives the window itself:
// open the window for an engine, then deliver its messages. The window only translates: its
// messages become the engine's pointer, wheel, key and clock calls, and it shows the frame the
// engine paints. Windows only.

#include <windows.h>

#include <string>

namespace host {

class FormEngine;

// Opens and shows a window holding the engine's form, which follows the window's client size.
// Null when no window could be opened, with the reason in `reason`. The engine must outlive the
// window.
HWND OpenFormWindow(FormEngine& engine, const std::string& title, std::string& reason);

// Delivers the messages waiting for this thread's windows, translating keys to characters as a
// message loop does; false once the window was closed and the loop should end.
bool DeliverWaitingMessages();

// Delivers messages, waiting for each, until the window was closed.
void RunMessageLoop();

}  // namespace host
