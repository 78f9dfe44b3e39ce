/*
 * Routes SDL events by type to engine calls, taking the origin off pointer positions. A key and
 * the text it types arrive as separate events: KeyDown sends the virtual key and the few KeyPress
 * codes that come without text, and Text sends the rest. A character covered by both paths would
 * be typed twice.
 */
#include "host/window/event_pump.h"

#include "host/automation/text.h"
#include "host/engine/form_engine.h"
#include "host/window/key_codes.h"

namespace host {
namespace {

int16_t Shift() {
  // SDL's mouse events carry no modifiers, so they are asked for here; key events bring their own.
  return ShiftStateOf(static_cast<Uint16>(SDL_GetModState()));
}

}  // namespace

void EventPump::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      engine_.PointerDown(event.button.x - origin_x_, event.button.y - origin_y_,
                          ButtonOf(event.button.button), Shift());
      break;
    case SDL_MOUSEMOTION:
      engine_.PointerMove(event.motion.x - origin_x_, event.motion.y - origin_y_,
                          (event.motion.state & SDL_BUTTON_LMASK) ? 1 : 0, Shift());
      break;
    case SDL_MOUSEBUTTONUP:
      engine_.PointerUp(event.button.x - origin_x_, event.button.y - origin_y_,
                        ButtonOf(event.button.button), Shift());
      break;
    case SDL_MOUSEWHEEL:
      Wheel(event.wheel);
      break;
    case SDL_KEYDOWN:
      KeyDown(event.key.keysym);
      break;
    case SDL_KEYUP:
      if (int16_t code = VirtualKeyOf(event.key.keysym); code != 0) {
        engine_.KeyUp(code, ShiftStateOf(event.key.keysym.mod));
      }
      break;
    case SDL_TEXTINPUT:
      Text(event.text.text);
      break;
    default:
      break;
  }
}

void EventPump::Wheel(const SDL_MouseWheelEvent& wheel) {
  // A flipped wheel reports the opposite sign, so -1 becomes 1 here.
  const int notches = wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -wheel.y : wheel.y;
  int x = 0;
  int y = 0;
  SDL_GetMouseState(&x, &y);
  engine_.Wheel(x - origin_x_, y - origin_y_, notches);
}

void EventPump::KeyDown(const SDL_Keysym& key) {
  const int16_t code = VirtualKeyOf(key);
  // Without a code the engine gets no KeyDown, but the KeyPress check below still runs.
  if (code != 0) engine_.KeyDown(code, ShiftStateOf(key.mod));
  // Keys that type a character the window reports no text for; Tab is the engine's own.
  if (code == kTabKey) return;
  if (auto ascii = KeyPressOfKey(key.sym)) engine_.KeyPress(*ascii);
}

void EventPump::Text(const char* utf8) {
  const std::u16string text = Utf16FromUtf8(utf8);
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t character = text[i];
    if (character >= 0xD800 && character <= 0xDBFF && i + 1 < text.size()) {
      // Joins a surrogate pair and steps over its second half: D83D DE00 gives 0x1F600, which has
      // no KeyPress code.
      character = 0x10000 + ((character - 0xD800) << 10) + (text[++i] - 0xDC00);
    }
    if (auto ascii = KeyPressOfCharacter(character)) engine_.KeyPress(*ascii);
  }
}

}  // namespace host
