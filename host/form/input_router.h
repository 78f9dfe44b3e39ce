#pragma once
// Delivers pointer and key input to elements the way the container does:
// - the element that received a press gets the moves and the release that follow while the
//   button is held, wherever the pointer goes;
// - a second press on the same element within the double-click time is a double-click in place
//   of that press (nothing, for an element without a double-click handler), and its release
//   raises no Click;
// - keys go to the element holding the focus, after the key preview of its control;
// - a control whose own enabled state is off, or that sits in one that is, gets no input.
// Every element is reached the same way, through its events.

#include <cstdint>
#include <memory>

#include "host/elements/element.h"

namespace host {

class Runtime;

class InputRouter {
 public:
  explicit InputRouter(Runtime& runtime) : runtime_(runtime) {}

  // Positions are in the target element's own units.
  void Press(Element& target, int16_t button, int16_t shift, float x, float y);
  // While a button is held the pressed element gets the move; otherwise `hover`, if any.
  void Move(Element* hover, int16_t button, int16_t shift, float x, float y);
  void Release(int16_t button, int16_t shift, float x, float y);
  bool ButtonHeld() const { return !pressed_.expired(); }
  // The element holding the pointer while a button is held; null otherwise.
  Element* PressedElement() const { return ButtonHeld() ? pressed_element_ : nullptr; }

  // Wheel notches over `target` (positive away from the user): they scroll the control under
  // the pointer, or the bar embedded in it (wheel_scroll.h).
  void Wheel(Element& target, int32_t notches);

  // Focus on an element of `control`, or on the control itself when `element` is null. Only an
  // element with a window of its own takes keys itself; for any other the control does.
  void SetFocus(ControlSurface& control, Element* element);
  // What holds the focus: null when nothing does, or when it has gone away.
  ControlSurface* FocusedControl() const;
  Element* FocusedElement() const;
  void KeyDown(int16_t key_code, int16_t shift);
  void KeyUp(int16_t key_code, int16_t shift);
  void KeyPress(int16_t key_ascii);

 private:
  // The control of `element`, when input may reach it; null otherwise.
  static ControlSurface* Accepting(Element& element);
  // Delivers a key to the focus: to its control, or to its element after the control's preview.
  template <class ToControl, class ToElement>
  void ToFocus(ToControl to_control, ToElement to_element);

  Runtime& runtime_;
  Element* pressed_element_ = nullptr;
  std::weak_ptr<const int> pressed_;
  bool click_suppressed_ = false;
  // The last press, for recognising a double-click.
  Element* last_press_element_ = nullptr;
  std::weak_ptr<const int> last_press_;
  int64_t last_press_ms_ = 0;
  ControlSurface* focus_control_ = nullptr;
  std::weak_ptr<const int> focus_control_alive_;
  Element* focus_element_ = nullptr;
  std::weak_ptr<const int> focus_element_alive_;
};

}  // namespace host
