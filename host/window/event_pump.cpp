#include "host/window/event_pump.h"

#include "host/automation/text.h"
#include "host/form/form.h"
#include "host/form/tab_order.h"
#include "host/view/hit_test.h"
#include "host/window/key_codes.h"

namespace host {
namespace {

int16_t Shift() {
  return ShiftStateOf(static_cast<Uint16>(SDL_GetModState()));
}

// Focus follows the press: the element itself when it takes keys, otherwise its control.
void FocusAt(InputRouter& input, Element& element) {
  ControlSurface* owner = element.Parent().Surface();
  if (owner == nullptr) return;
  bool takes_keys = element.IsWindow() && element.Events().TakesKeys();
  input.SetFocus(*owner, takes_keys ? &element : nullptr);
}

}  // namespace

void EventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      Press(event.button);
      break;
    case SDL_MOUSEMOTION:
      Motion(event.motion);
      break;
    case SDL_MOUSEBUTTONUP:
      Release(event.button);
      break;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key.keysym);
      break;
    case SDL_KEYUP:
      if (int16_t code = VirtualKeyOf(event.key.keysym); code != 0 && code != kTabKey) {
        input_.KeyUp(code, ShiftStateOf(event.key.keysym.mod));
      }
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    default:
      break;
  }
}

void EventPump::Press(const SDL_MouseButtonEvent& button) {
  if (auto hit = HitTestForm(form_, button.x - origin_x_, button.y - origin_y_)) {
    FocusAt(input_, *hit->element);
    input_.Press(*hit->element, ButtonOf(button.button), Shift(), hit->x, hit->y);
  }
}

void EventPump::Release(const SDL_MouseButtonEvent& button) {
  if (!input_.ButtonHeld()) return;
  auto point =
      LocalPoint(form_, *input_.PressedElement(), button.x - origin_x_, button.y - origin_y_);
  input_.Release(ButtonOf(button.button), Shift(), point ? point->x : -1, point ? point->y : -1);
}

void EventPump::Motion(const SDL_MouseMotionEvent& motion) {
  const int x = motion.x - origin_x_;
  const int y = motion.y - origin_y_;
  const int16_t button = (motion.state & SDL_BUTTON_LMASK) ? 1 : 0;
  if (input_.ButtonHeld()) {
    if (auto point = LocalPoint(form_, *input_.PressedElement(), x, y)) {
      input_.Move(nullptr, button, Shift(), point->x, point->y);
    }
  } else if (auto hit = HitTestForm(form_, x, y)) {
    input_.Move(hit->element, 0, Shift(), hit->x, hit->y);
  }
}

void EventPump::Wheel(const SDL_MouseWheelEvent& wheel) {
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  if (notches == 0) return;
  if (auto hit = HitTestForm(form_, x - origin_x_, y - origin_y_)) {
    input_.Wheel(*hit->element, notches);
  }
}

void EventPump::KeyDown(const SDL_Keysym& key) {
  const int16_t shift = ShiftStateOf(key.mod);
  const int16_t code = VirtualKeyOf(key);
  if (code == kTabKey) {
    MoveFocusByTab(input_, form_, (shift & 1) != 0);
    return;
  }
  if (code != 0) input_.KeyDown(code, shift);
  // Keys that type a character the window reports no text for.
  if (auto ascii = KeyPressOfKey(key.sym)) input_.KeyPress(*ascii);
}

void EventPump::Text(const char* utf8) {
  const std::u16string text = Utf16FromUtf8(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    if (character >= 0xD800 && character <= 0xDBFF && i + 1 < text.size()) {
      character = 0x10000 + ((character - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (auto ascii = KeyPressOfCharacter(character)) input_.KeyPress(*ascii);
  }
}

}  // namespace host
