/*
 * Turns raw pointer and key input into element events, keeping three things between calls: the
 * pressed element, the last press and the focus. Each is a raw pointer paired with a weak life
 * token, and the pointer is followed only while its token is alive, since a handler may destroy
 * elements. Press records its target, Move and Release then go to that target, and Release ends
 * the hold before it runs a handler. Keys take a separate path through ToFocus.
 */
#include "host/form/input_router.h"

#include "host/container/runtime.h"
#include "host/elements/geometry.h"
#include "host/form/wheel_scroll.h"

namespace host {
namespace {

// Runs a copy of the handler: it may destroy the element, and the handler with it. Nothing
// touches the element after it.
template <class Handler, class... Args>
void Run(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

}  // namespace

// Null covers an element that is not shown, one without an owning surface and one whose surface
// refuses input, so callers need a single test.
ControlSurface* InputRouter::Accepting(Element& element) {
  if (!IsShown(element)) return nullptr;
  ControlSurface* owner = element.Parent().Surface();
  return owner != nullptr && owner->AcceptsInput() ? owner : nullptr;
}

void InputRouter::Press(Element& target, int16_t button, int16_t shift, float x, float y) {
  if (Accepting(target) == nullptr) return;
  int64_t now = runtime_.GetClock().Milliseconds();
  // The token is needed besides the address: a new element could be created where a destroyed one
  // stood.
  bool same_element = !last_press_.expired() && last_press_element_ == &target;
  // The limit is inclusive: with a double-click time of 500 ms, presses at 1000 and 1500 pair up,
  // while one at 1501 counts as a new first press.
  bool double_click = same_element && now - last_press_ms_ <= runtime_.DoubleClickTime();

  // Recorded before the handler runs, as the target may be gone afterwards.
  pressed_element_ = &target;
  pressed_ = target.LifeToken();
  click_suppressed_ = double_click;
  if (double_click) {
    // A third press starts afresh.
    last_press_.reset();
    last_press_element_ = nullptr;
    Run(target.Events().DblClick, target.Index());
    return;
  }
  last_press_element_ = &target;
  last_press_ = target.LifeToken();
  last_press_ms_ = now;
  Run(target.Events().MouseDown, target.Index(), PointerEvent{button, shift, x, y});
}

void InputRouter::Move(Element* hover, int16_t button, int16_t shift, float x, float y) {
  // While the hold lasts, hover is ignored even if the pressed element no longer accepts input;
  // the move is then dropped.
  Element* target = ButtonHeld() ? pressed_element_ : hover;
  if (target == nullptr || Accepting(*target) == nullptr) return;
  Run(target->Events().MouseMove, target->Index(), PointerEvent{button, shift, x, y});
}

void InputRouter::Release(int16_t button, int16_t shift, float x, float y) {
  if (!ButtonHeld()) return;
  Element* target = pressed_element_;
  // The token is copied before the reset so that it can still be checked after MouseUp.
  std::weak_ptr<const int> alive = pressed_;
  pressed_.reset();
  pressed_element_ = nullptr;
  if (Accepting(*target) == nullptr) return;
  Run(target->Events().MouseUp, target->Index(), PointerEvent{button, shift, x, y});
  // The release handler may have destroyed the element.
  if (alive.expired() || click_suppressed_ || !PointerOn(*target, x, y)) return;
  Run(target->Events().Click, target->Index());
}

void InputRouter::Wheel(Element& target, int32_t notches) {
  if (ControlSurface* owner = Accepting(target)) ScrollByWheel(*owner, notches);
}

ControlSurface* InputRouter::FocusedControl() const {
  return focus_control_alive_.expired() ? nullptr : focus_control_;
}

// An element counts as focused only while its control is alive too.
Element* InputRouter::FocusedElement() const {
  return FocusedControl() == nullptr || focus_element_alive_.expired() ? nullptr : focus_element_;
}

void InputRouter::SetFocus(ControlSurface& control, Element* element) {
  focus_control_ = &control;
  focus_control_alive_ = control.LifeToken();
  focus_element_ = element;
  focus_element_alive_ = element != nullptr ? element->LifeToken() : std::weak_ptr<const int>();
  // The focus mark moves with it.
  runtime_.Damage();
}

// The control takes the key when the focused element is gone or has no window. While the element
// lives, acceptance is tested through it, so a hidden element stops the key for its control as
// well.
template <class ToControl, class ToElement>
void InputRouter::ToFocus(ToControl to_control, ToElement to_element) {
  if (focus_control_alive_.expired()) return;
  bool on_element = focus_element_ != nullptr && !focus_element_alive_.expired();
  ControlSurface* owner = on_element                       ? Accepting(*focus_element_)
                          : focus_control_->AcceptsInput() ? focus_control_
                                                           : nullptr;
  if (owner == nullptr) return;
  Element* element = on_element && focus_element_->IsWindow() ? focus_element_ : nullptr;
  if (element == nullptr) return to_control(*owner);
  // The control previews its element's keys; its handler may destroy the element.
  std::weak_ptr<const int> alive = element->LifeToken();
  if (owner->KeyPreview()) to_control(*owner);
  if (!alive.expired()) to_element(*element);
}

void InputRouter::KeyDown(int16_t key_code, int16_t shift) {
  ToFocus([&](ControlSurface& control) { control.FireKeyDown(key_code, shift); },
          [&](Element& e) { Run(e.Events().KeyDown, e.Index(), key_code, shift); });
}

void InputRouter::KeyUp(int16_t key_code, int16_t shift) {
  ToFocus([&](ControlSurface& control) { control.FireKeyUp(key_code, shift); },
          [&](Element& e) { Run(e.Events().KeyUp, e.Index(), key_code, shift); });
}

void InputRouter::KeyPress(int16_t key_ascii) {
  ToFocus([&](ControlSurface& control) { control.FireKeyPress(key_ascii); },
          [&](Element& e) { Run(e.Events().KeyPress, e.Index(), key_ascii); });
}

}  // namespace host
