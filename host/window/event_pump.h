#pragma once
// Turns the pointer, wheel and keyboard events of an SDL window into calls of the form engine,
// which holds every rule of input: this only translates positions, buttons, shift states and
// the virtual-key and KeyPress codes of keys.

#include <SDL2/SDL.h>

namespace host {

class FormEngine;

class EventPump {
 public:
  // The form's (0, 0) falls at (origin_x, origin_y) of the window.
  explicit EventPump(FormEngine& engine, int origin_x = 0, int origin_y = 0)
      : engine_(engine), origin_x_(origin_x), origin_y_(origin_y) {}

  // Handles an input event; any other kind of event is left alone.
  void Handle(const SDL_Event& event);

 private:
  void Wheel(const SDL_MouseWheelEvent& wheel);
  void KeyDown(const SDL_Keysym& key);
  void Text(const char* utf8);

  FormEngine& engine_;
  int origin_x_;
  int origin_y_;
};

}  // namespace host
