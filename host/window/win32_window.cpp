// A form in a native Win32 window: the display Windows always has, and the window of
// win32_form_window.h with its message loop.

#include <windows.h>

#include <iostream>

#include "host/window/designer_window.h"
#include "host/window/sdl_window.h"
#include "host/window/win32_form_window.h"

namespace host {

// An interactive window station can show windows; a service's cannot.
bool DisplayAvailable() {
  USEROBJECTFLAGS flags{};
  if (!::GetUserObjectInformationW(::GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof(flags),
                                   nullptr)) {
    return true;
  }
  return (flags.dwFlags & WSF_VISIBLE) != 0;
}

// The desktop is there from the start; nothing needs opening.
bool OpenDisplay(std::string& reason) {
  if (DisplayAvailable()) return true;
  reason = "this window station shows no windows";
  return false;
}

// 1440 over the screen's logical dots per inch.
float DisplayTwipsPerPixel() {
  HDC screen = ::GetDC(nullptr);
  const int dots = screen != nullptr ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen != nullptr) ::ReleaseDC(nullptr, screen);
  return dots >= 48 && dots <= 960 ? 1440.0f / static_cast<float>(dots) : 15.0f;
}

int RunDesignerInWindow(FormEngine& /*engine*/, const std::filesystem::path& /*file*/) {
  std::cerr << "formhost: the designer's window is not built for Windows yet; design forms on "
               "Linux, or headless with the script's design commands\n";
  return 1;
}

int RunFormInWindow(FormEngine& engine, const std::string& title) {
  std::string reason;
  if (OpenFormWindow(engine, title, reason) == nullptr) {
    std::cerr << "formhost: " << reason << "\n";
    return 1;
  }
  RunMessageLoop();
  return 0;
}

}  // namespace host
