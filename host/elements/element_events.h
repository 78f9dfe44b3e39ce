#pragma once
// The notifications an element raises, one set for every kind of element, so that input reaches
// each element the same way. Each handler gets the element's index in its array (-1 for a lone
// element), so that the copies an array loads from element 0 share its handlers.

#include <cstdint>
#include <functional>

namespace host {

// A pointer notification's arguments. The position is in the element's own units: a picture
// box's scale inside its border, twips from the corner for an image.
struct PointerEvent {
  int16_t button;  // 1 left, 2 right, 4 middle
  int16_t shift;   // 1 Shift, 2 Ctrl, 4 Alt
  float x, y;
};

struct ElementEvents {
  using PointerHandler = std::function<void(int index, const PointerEvent& event)>;
  using NotifyHandler = std::function<void(int index)>;
  using KeyHandler = std::function<void(int index, int16_t& key_code, int16_t& shift)>;
  using KeyPressHandler = std::function<void(int index, int16_t& key_ascii)>;

  PointerHandler MouseDown, MouseMove, MouseUp;
  NotifyHandler Click, DblClick;
  KeyHandler KeyDown, KeyUp;
  KeyPressHandler KeyPress;

  bool TakesKeys() const { return KeyDown || KeyUp || KeyPress; }
};

}  // namespace host
