/*
 * Turns pointer and key input into the notifications of picture boxes and images, or of the
 * control holding them. A press picks the element that receives moves and the release until the
 * button is up, and the press history decides between a press and a double click. Keys go to the
 * focused picture box, with its control first when that previews keys. Before delivery the owning
 * control and those around it must be enabled. Handlers may destroy elements, so raw pointers are
 * kept beside life tokens and state is updated before a handler runs.
 */
#include "host/container/input_router.h"

#include "host/container/control_site.h"
#include "host/container/runtime.h"
#include "host/container/user_control.h"
#include "host/elements/image.h"
#include "host/elements/picture_box.h"

namespace host {
namespace {

// Whether (x, y), in the element's own units, lies on it.
bool Inside(const Element& element, float x, float y) {
  // The right and bottom edges lie outside. An image 10 units wide on a parent with 15 twips per
  // unit spans 150 twips, so x = 149 is inside and x = 150 is not.
  float width = element.Width();
  float height = element.Height();
  if (auto* box = dynamic_cast<const PictureBox*>(&element)) {
    width = box->ScaleWidth();
    height = box->ScaleHeight();
  } else {
    width *= element.Parent().TwipsPerUnitX();  // an image reports twips
    height *= element.Parent().TwipsPerUnitY();
  }
  return x >= 0 && y >= 0 && x < width && y < height;
}

// Runs a copy of the handler: it may destroy the element, and the handler with it.
template <class Handler, class... Args>
void Run(const Handler& handler, Args&&... args) {
  if (!handler) return;
  Handler copy = handler;
  copy(std::forward<Args>(args)...);
}

// The notification of a picture box or an image; nothing touches the element after it.
template <class Pick, class... Args>
void Notify(Element& e, Pick pick, Args&&... args) {
  // The index is passed as the first argument, ahead of the event's own. Elements of other kinds
  // are silently ignored.
  if (auto* box = dynamic_cast<PictureBox*>(&e)) {
    Run(pick(*box), e.Index(), std::forward<Args>(args)...);
  } else if (auto* image = dynamic_cast<Image*>(&e)) {
    Run(pick(*image), e.Index(), std::forward<Args>(args)...);
  }
}

void MouseDownOf(Element& e, int16_t b, int16_t s, float x, float y) {
  Notify(
      e, [](auto& el) -> const MouseHandler& { return el.MouseDown; }, b, s, x, y);
}

void MouseMoveOf(Element& e, int16_t b, int16_t s, float x, float y) {
  Notify(
      e, [](auto& el) -> const MouseHandler& { return el.MouseMove; }, b, s, x, y);
}

void MouseUpOf(Element& e, int16_t b, int16_t s, float x, float y) {
  Notify(
      e, [](auto& el) -> const MouseHandler& { return el.MouseUp; }, b, s, x, y);
}

void DblClickOf(Element& e) {
  Notify(e, [](auto& el) -> const NotifyHandler& { return el.DblClick; });
}

}  // namespace

// Climbs from parent to parent, through elements that hold others, until it meets a control.
// Returns null when the chain ends in a host that is neither a control nor an element.
UserControl* InputRouter::OwnerOf(const Element& element) {
  const ElementHost* host = &element.Parent();
  while (true) {
    if (auto* control = dynamic_cast<const UserControl*>(host))
      return const_cast<UserControl*>(control);
    auto* as_element = dynamic_cast<const Element*>(host);
    if (as_element == nullptr) return nullptr;
    host = &as_element->Parent();
  }
}

bool InputRouter::Accepts(const UserControl& control) {
  // An embedded control gets input only while every control around it does too.
  for (const UserControl* current = &control; current != nullptr;) {
    if (!current->Enabled()) return false;
    // Steps outwards: from the control to its site, to the element standing for it, to the control
    // that owns that element. A control without such an element ends the walk.
    auto* site = dynamic_cast<ControlSite*>(current->GetSite());
    Element* place = site != nullptr ? site->PlaceElement() : nullptr;
    current = place != nullptr ? OwnerOf(*place) : nullptr;
  }
  return true;
}

void InputRouter::Press(Element& target, int16_t button, int16_t shift, float x, float y) {
  UserControl* owner = OwnerOf(target);
  if (owner == nullptr || !Accepts(*owner)) return;
  int64_t now = runtime_.GetClock().Milliseconds();
  // The token is tested as well as the address, because a new element may be created where a
  // destroyed one used to be.
  bool same_element = !last_press_.expired() && last_press_element_ == &target;
  // The limit itself counts: with 500 ms, a second press 500 ms after the first is a double click
  // and one after 501 ms is a new press.
  bool double_click = same_element && now - last_press_ms_ <= runtime_.DoubleClickTime();

  // Recorded before any handler runs, since the target may be gone afterwards. A double click
  // raises DblClick in place of MouseDown, and its release raises MouseUp but no Click.
  pressed_element_ = &target;
  pressed_ = target.LifeToken();
  click_suppressed_ = double_click;
  if (double_click) {
    // A third press starts afresh.
    last_press_.reset();
    last_press_element_ = nullptr;
    DblClickOf(target);
    return;
  }
  last_press_element_ = &target;
  last_press_ = target.LifeToken();
  last_press_ms_ = now;
  MouseDownOf(target, button, shift, x, y);
}

void InputRouter::Move(Element* hover, int16_t button, int16_t shift, float x, float y) {
  // While a button is held, moves go to the pressed element even if the pointer is over another
  // one or over none.
  Element* target = ButtonHeld() ? pressed_element_ : hover;
  if (target == nullptr) return;
  UserControl* owner = OwnerOf(*target);
  if (owner == nullptr || !Accepts(*owner)) return;
  MouseMoveOf(*target, button, shift, x, y);
}

void InputRouter::Release(int16_t button, int16_t shift, float x, float y) {
  if (!ButtonHeld()) return;
  Element* target = pressed_element_;
  // The press is cleared before the handlers run, and even when the owner no longer accepts input,
  // so it cannot linger. This copy of the token remains to tell whether the target survives
  // MouseUp.
  std::weak_ptr<const int> alive = pressed_;
  pressed_.reset();
  pressed_element_ = nullptr;
  UserControl* owner = OwnerOf(*target);
  if (owner == nullptr || !Accepts(*owner)) return;
  MouseUpOf(*target, button, shift, x, y);
  // The release handler may have destroyed the element.
  if (alive.expired() || click_suppressed_ || !Inside(*target, x, y)) return;
  // Only picture boxes get Click here; for an image the release ends with MouseUp.
  if (auto* box = dynamic_cast<PictureBox*>(target)) Run(box->Click, box->Index());
}

// A null element puts the focus on the control itself.
void InputRouter::SetFocus(UserControl& control, Element* element) {
  focus_control_ = &control;
  focus_control_alive_ = control.LifeToken();
  focus_element_ = element;
  focus_element_alive_ = element != nullptr ? element->LifeToken() : std::weak_ptr<const int>();
}

// If the focused element has been destroyed, keys fall back to the control that was focused with
// it. An element that is not a picture box is delivered as null, so its keys go to the owning
// control.
template <class Deliver>
void InputRouter::ToFocus(Deliver deliver) {
  if (focus_control_alive_.expired()) return;
  bool on_element = focus_element_ != nullptr && !focus_element_alive_.expired();
  UserControl* owner = on_element ? OwnerOf(*focus_element_) : focus_control_;
  if (owner == nullptr || !Accepts(*owner)) return;
  deliver(*owner, on_element ? dynamic_cast<PictureBox*>(focus_element_) : nullptr);
}

void InputRouter::KeyDown(int16_t key_code, int16_t shift) {
  ToFocus([&](UserControl& owner, PictureBox* box) {
    // Taken before the preview, because the control's handler may destroy the box.
    std::weak_ptr<const int> alive =
        box != nullptr ? box->Element::LifeToken() : std::weak_ptr<const int>();
    // The control's handler gets the key by reference, so a change it makes is what the box
    // receives next. With no box, the control gets the key whether or not it previews.
    if (owner.KeyPreview() || box == nullptr) owner.FireKeyDown(key_code, shift);
    if (box != nullptr && !alive.expired()) Run(box->KeyDown, box->Index(), key_code, shift);
  });
}

void InputRouter::KeyUp(int16_t key_code, int16_t shift) {
  ToFocus([&](UserControl& owner, PictureBox* box) {
    std::weak_ptr<const int> alive =
        box != nullptr ? box->Element::LifeToken() : std::weak_ptr<const int>();
    if (owner.KeyPreview() || box == nullptr) owner.FireKeyUp(key_code, shift);
    if (box != nullptr && !alive.expired()) Run(box->KeyUp, box->Index(), key_code, shift);
  });
}

void InputRouter::KeyPress(int16_t key_ascii) {
  ToFocus([&](UserControl& owner, PictureBox* box) {
    std::weak_ptr<const int> alive =
        box != nullptr ? box->Element::LifeToken() : std::weak_ptr<const int>();
    if (owner.KeyPreview() || box == nullptr) owner.FireKeyPress(key_ascii);
    if (box != nullptr && !alive.expired()) Run(box->KeyPress, box->Index(), key_ascii);
  });
}

}  // namespace host
