// Drives the form's native window through its window procedure with the messages the system
// sends it: a click gives the list the focus, Tab moves the focus on to the bar without reaching
// a control as a key or a character, the wheel scrolls the list and the bar under the pointer,
// a typed character reaches the focus, and WM_CLOSE ends the message loop. Every check reads the
// engine. Exits 0 when all hold, 1 when one fails, 2 when no window could be opened.

#include <windows.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "host/container.h"
#include "host/engine/form_engine.h"
#include "host/engine/late_binding.h"
#include "host/window/sdl_window.h"
#include "host/window/win32_form_window.h"

namespace {

int failures = 0;

void Check(bool holds, const std::string& what) {
  std::cout << (holds ? "ok: " : "FAILED: ") << what << "\n";
  if (!holds) ++failures;
}

int32_t Read(host::ControlSite& site, std::string_view name) {
  return host::ToI4(host::InvokeByName(site, name, host::InvokeKind::Get, {}));
}

void Write(host::ControlSite& site, std::string_view name, int32_t value) {
  host::Variant argument(value);
  host::InvokeByName(site, name, host::InvokeKind::Let, std::span<host::Variant>(&argument, 1));
}

void AddItem(host::ControlSite& list, const std::string& text) {
  host::Variant argument(std::u16string(text.begin(), text.end()));
  host::InvokeByName(list, "AddItem", host::InvokeKind::Method,
                     std::span<host::Variant>(&argument, 1));
}

// Lets the window take in what was posted to it, and what the system makes of that.
void Deliver() {
  for (int round = 0; round < 5; ++round) {
    if (!host::DeliverWaitingMessages()) return;
    ::Sleep(20);
  }
}

LPARAM Point(int x, int y) {
  return MAKELPARAM(x, y);
}

void Click(HWND window, int x, int y) {
  ::PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, Point(x, y));
  ::PostMessageW(window, WM_LBUTTONUP, 0, Point(x, y));
  Deliver();
}

// The wheel message names the pointer on the screen; `notches` away from the user are positive.
void Wheel(HWND window, int x, int y, int notches) {
  POINT screen{x, y};
  ::ClientToScreen(window, &screen);
  const auto delta = static_cast<WORD>(static_cast<int16_t>(notches * WHEEL_DELTA));
  ::PostMessageW(window, WM_MOUSEWHEEL, MAKEWPARAM(0, delta), Point(screen.x, screen.y));
  Deliver();
}

void Key(HWND window, WPARAM key) {
  const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_VSC);
  ::PostMessageW(window, WM_KEYDOWN, key, static_cast<LPARAM>(1 | (scan << 16)));
  ::PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(1 | (scan << 16) | (3u << 30)));
  Deliver();
}

bool Logged(const std::vector<std::string>& log, const std::string& line) {
  return std::find(log.begin(), log.end(), line) != log.end();
}

int Count(const std::vector<std::string>& log, const std::string& line) {
  return static_cast<int>(std::count(log.begin(), log.end(), line));
}

// The middle of a control, in the form's pixels.
POINT Middle(const host::ControlSite& site, const host::Runtime& runtime) {
  return POINT{
      static_cast<LONG>((site.LeftTwips() + site.ExtentWidth() / 2) / runtime.TwipsPerPixelX()),
      static_cast<LONG>((site.TopTwips() + site.ExtentHeight() / 2) / runtime.TwipsPerPixelY())};
}

int Run() {
  host::Runtime runtime;
  const float twips_per_pixel = host::DisplayTwipsPerPixel();
  runtime.SetTwipsPerPixel(twips_per_pixel, twips_per_pixel);
  host::FormEngine engine(runtime);
  std::vector<std::string> log;
  engine.SetEventObserver(
      [&log](host::ControlSite& site, host::DispId number, std::span<host::Variant> args) {
        const host::EventInfo* info = site.Control().Events().FindByNumber(number);
        std::string line = site.Name() + "." + (info != nullptr ? info->name : "?");
        for (const host::Variant& arg : args) line += " " + host::ToUtf8(arg);
        log.push_back(line);
      });

  // A list of twenty items at the form's corner, a bar of its own to its right.
  host::Form& form = engine.GetForm();
  host::ControlSite& list = form.Place("List1", "Songdeck.Tunelane", true);
  for (int item = 0; item < 20; ++item) AddItem(list, "Item " + std::to_string(item));
  host::ControlSite& bar = form.Place("Bar1", "Slidewell.Glidestrip", true);
  bar.SetExtentTwips(list.ExtentWidth() + 600, 0, bar.ExtentWidth(), bar.ExtentHeight());
  Write(bar, "Max", 100);
  Write(bar, "SmallChange", 1);
  Write(bar, "LargeChange", 10);
  Write(bar, "Value", 50);

  std::string reason;
  HWND window = host::OpenFormWindow(engine, "window input", reason);
  if (window == nullptr) {
    std::cerr << reason << "\n";
    return 2;
  }
  Deliver();

  // A click on the first row gives the list the focus and selects the row.
  Click(window, 40, 8);
  Check(engine.FocusedControl() == &list, "a click gives the list the focus");
  Check(Read(list, "ListIndex") == 0, "the click selects the first row");

  // Tab moves the focus on; neither the key nor the character the message loop makes of it
  // reaches a control.
  log.clear();
  Key(window, VK_TAB);
  ::PostMessageW(window, WM_CHAR, '\t', 1);
  Deliver();
  Check(engine.FocusedControl() == &bar, "Tab moves the focus from the list to the bar");
  Check(!Logged(log, "List1.KeyDown 9 0") && !Logged(log, "Bar1.KeyDown 9 0"),
        "no control sees Tab go down");
  Check(!Logged(log, "List1.KeyPress 9") && !Logged(log, "Bar1.KeyPress 9"),
        "no control gets Tab as a character");
  Check(!engine.NeedsPaint(), "the window painted the focus mark's move");

  // One notch towards the user over the list, left of its own bar, scrolls it on: its second
  // row then shows a later item than the second.
  log.clear();
  const POINT list_middle = Middle(list, runtime);
  Wheel(window, list_middle.x / 2, list_middle.y, -1);
  Check(Count(log, "List1.Scroll") > 0, "the wheel over the list scrolls it");
  Click(window, 40, 24);
  const int32_t second_row = Read(list, "ListIndex");
  Check(second_row > 1, "after the wheel the second row shows item " + std::to_string(second_row));
  Check(engine.FocusedControl() == &list, "the click takes the focus back to the list");

  // A typed character reaches the control with the focus.
  log.clear();
  ::PostMessageW(window, WM_CHAR, 'a', 1);
  Deliver();
  Check(Logged(log, "List1.KeyPress 97"), "a typed character reaches the list");

  // One notch away from the user over the bar moves it towards Min.
  const POINT bar_middle = Middle(bar, runtime);
  Wheel(window, bar_middle.x, bar_middle.y, 1);
  const int32_t value = Read(bar, "Value");
  Check(value < 50, "the wheel over the bar moves its Value from 50 to " + std::to_string(value));

  // Closing the window ends its message loop.
  ::PostMessageW(window, WM_CLOSE, 0, 0);
  bool closed = false;
  for (int round = 0; round < 250 && !closed; ++round) {
    closed = !host::DeliverWaitingMessages();
    if (!closed) ::Sleep(20);
  }
  Check(closed && !::IsWindow(window), "WM_CLOSE closes the window and ends the loop");
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main() {
  try {
    return Run();
  } catch (const host::RuntimeError& error) {
    std::cerr << "error " << error.Number() << ": " << error.Description() << "\n";
    return 1;
  }
}
