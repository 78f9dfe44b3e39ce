#pragma once
// Turns the pointer, wheel and keyboard events of a window into input for a form drawn in it,
// as the container delivers input: hit testing, the pressed element keeping the pointer, the
// focus following presses and Tab, and the virtual-key and KeyPress codes of every key.

#include <SDL2/SDL.h>

#include "host/form/input_router.h"

namespace host {

class Form;
class Runtime;

class EventPump {
 public:
  // The form's (0, 0) falls at (origin_x, origin_y) of the window.
  EventPump(Runtime& runtime, Form& form, int origin_x = 0, int origin_y = 0)
      : form_(form), input_(runtime), origin_x_(origin_x), origin_y_(origin_y) {}

  const InputRouter& Input() const { return input_; }
  // Handles an input event; any other kind of event is left alone.
  void Handle(const SDL_Event& event);

 private:
  void Press(const SDL_MouseButtonEvent& button);
  void Release(const SDL_MouseButtonEvent& button);
  void Motion(const SDL_MouseMotionEvent& motion);
  void Wheel(const SDL_MouseWheelEvent& wheel);
  void KeyDown(const SDL_Keysym& key);
  void Text(const char* utf8);

  Form& form_;
  InputRouter input_;
  int origin_x_;
  int origin_y_;
};

}  // namespace host
