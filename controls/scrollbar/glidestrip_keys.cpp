// The bar's keys: reported to the host first, then the navigation keys move Value with the key
// code as the host's handler left it.

#include "controls/scrollbar/Glidestrip.h"

namespace slidewell {
namespace {

enum class Navigation { Up, Down, Home, End, PageUp, PageDown };

struct NavigationKey {
  int16_t key_code;
  Navigation step;
};

constexpr NavigationKey kNavigationKeys[] = {
    {38, Navigation::Up},  {40, Navigation::Down},   {36, Navigation::Home},
    {35, Navigation::End}, {33, Navigation::PageUp}, {34, Navigation::PageDown},
};

}  // namespace

void Glidestrip::BindKeyHandlers() {
  for (host::PictureBox* box : {&picCur, &picBar}) {
    box->KeyDown = [this](int, int16_t& key, int16_t& shift) { OnKeyDown(key, shift); };
    box->KeyUp = [this](int, int16_t& key, int16_t& shift) { OnKeyUp(key, shift); };
    box->KeyPress = [this](int, int16_t& ascii) { OnKeyPress(ascii); };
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
  for (const NavigationKey& key : kNavigationKeys) {
    if (key.key_code != key_code) continue;
    switch (key.step) {
      case Navigation::Up:
        return StepValue(small_change_, true);
      case Navigation::Down:
        return StepValue(small_change_, false);
      case Navigation::Home:
        return Value(min_);
      case Navigation::End:
        return Value(max_);
      case Navigation::PageUp:
        return StepValue(large_change_, true);
      case Navigation::PageDown:
        return StepValue(large_change_, false);
    }
  }
}

}  // namespace slidewell
