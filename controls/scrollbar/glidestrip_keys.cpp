// The bar's keys: reported to the host first, then the navigation keys move Value with the key
// code as the host's handler left it.

#include "controls/scrollbar/Glidestrip.h"
#include "host/container/navigation_keys.h"

namespace slidewell {

void Glidestrip::BindKeyHandlers() {
  for (host::PictureBox* box : {&picCur, &picBar}) {
    host::ElementEvents& events = box->Events();
    events.KeyDown = [this](int, int16_t& key, int16_t& shift) { OnKeyDown(key, shift); };
    events.KeyUp = [this](int, int16_t& key, int16_t& shift) { OnKeyUp(key, shift); };
    events.KeyPress = [this](int, int16_t& ascii) { OnKeyPress(ascii); };
  }
}

void Glidestrip::OnKeyDown(int16_t& key_code, int16_t& shift) {
  RaiseKeyEvent(static_cast<host::DispId>(GlidestripEvent::KeyDown), key_code, shift);
  HandleNavigationKey(key_code);
}

void Glidestrip::OnKeyUp(int16_t& key_code, int16_t& shift) {
  RaiseKeyEvent(static_cast<host::DispId>(GlidestripEvent::KeyUp), key_code, shift);
}

void Glidestrip::OnKeyPress(int16_t& key_ascii) {
  RaiseKeyAsciiEvent(static_cast<host::DispId>(GlidestripEvent::KeyPress), key_ascii);
}

void Glidestrip::HandleNavigationKey(int16_t key_code) {
  // A container without TabStop on its extender leaves the keys navigating.
  try {
    host::Dispatch& extender = Extender();
    if (!host::ToBool(extender.Get(extender.IdOfName("TabStop")))) return;
  } catch (const host::RuntimeError&) {
  }
  std::optional<host::Navigation> step = host::NavigationOf(key_code);
  if (!step) return;
  switch (*step) {
    case host::Navigation::Up:
      return StepValue(small_change_, true);
    case host::Navigation::Down:
      return StepValue(small_change_, false);
    case host::Navigation::Home:
      return Value(min_);
    case host::Navigation::End:
      return Value(max_);
    case host::Navigation::PageUp:
      return StepValue(large_change_, true);
    case host::Navigation::PageDown:
      return StepValue(large_change_, false);
  }
}

}  // namespace slidewell
