/*
 * Stateless lookups from SDL's keys, modifiers, buttons and characters to the codes the engine is
 * given. VirtualKeyOf goes from the layout's symbol to ranges of places and last to the table
 * kByPlace. The KeyPress functions split typing in two: KeyPressOfKey serves keys without text,
 * KeyPressOfCharacter serves typed text. A key or button without a code gives 0, a missing
 * KeyPress gives nullopt.
 */
#include "host/window/key_codes.h"

namespace host {
namespace {

struct ScancodeKey {
  SDL_Scancode scancode;
  int16_t code;
};

// Keys found by their place on the keyboard, so every layout gives the same codes for them.
constexpr ScancodeKey kByPlace[] = {
    {SDL_SCANCODE_SEMICOLON, 186},   {SDL_SCANCODE_EQUALS, 187},
    {SDL_SCANCODE_COMMA, 188},       {SDL_SCANCODE_MINUS, 189},
    {SDL_SCANCODE_PERIOD, 190},      {SDL_SCANCODE_SLASH, 191},
    {SDL_SCANCODE_GRAVE, 192},       {SDL_SCANCODE_LEFTBRACKET, 219},
    {SDL_SCANCODE_BACKSLASH, 220},   {SDL_SCANCODE_RIGHTBRACKET, 221},
    {SDL_SCANCODE_APOSTROPHE, 222},  {SDL_SCANCODE_NONUSBACKSLASH, 226},
    {SDL_SCANCODE_KP_MULTIPLY, 106}, {SDL_SCANCODE_KP_PLUS, 107},
    {SDL_SCANCODE_KP_MINUS, 109},    {SDL_SCANCODE_KP_PERIOD, 110},
    {SDL_SCANCODE_KP_DIVIDE, 111},   {SDL_SCANCODE_KP_ENTER, 13},
    {SDL_SCANCODE_BACKSPACE, 8},     {SDL_SCANCODE_TAB, 9},
    {SDL_SCANCODE_RETURN, 13},       {SDL_SCANCODE_ESCAPE, 27},
    {SDL_SCANCODE_SPACE, 32},        {SDL_SCANCODE_PAGEUP, 33},
    {SDL_SCANCODE_PAGEDOWN, 34},     {SDL_SCANCODE_END, 35},
    {SDL_SCANCODE_HOME, 36},         {SDL_SCANCODE_LEFT, 37},
    {SDL_SCANCODE_UP, 38},           {SDL_SCANCODE_RIGHT, 39},
    {SDL_SCANCODE_DOWN, 40},         {SDL_SCANCODE_PRINTSCREEN, 44},
    {SDL_SCANCODE_INSERT, 45},       {SDL_SCANCODE_DELETE, 46},
    {SDL_SCANCODE_LSHIFT, 16},       {SDL_SCANCODE_RSHIFT, 16},
    {SDL_SCANCODE_LCTRL, 17},        {SDL_SCANCODE_RCTRL, 17},
    {SDL_SCANCODE_LALT, 18},         {SDL_SCANCODE_RALT, 18},
    {SDL_SCANCODE_PAUSE, 19},        {SDL_SCANCODE_CAPSLOCK, 20},
    {SDL_SCANCODE_LGUI, 91},         {SDL_SCANCODE_RGUI, 92},
    {SDL_SCANCODE_APPLICATION, 93},  {SDL_SCANCODE_NUMLOCKCLEAR, 144},
    {SDL_SCANCODE_SCROLLLOCK, 145},
};

}  // namespace

// The symbol must be tried before the place: on a French layout the key at the place of Q prints A
// and has to give 'A'.
int16_t VirtualKeyOf(const SDL_Keysym& key) {
  // Letters and digits by what the layout prints on the key; any other key by its place.
  if (key.sym >= SDLK_a && key.sym <= SDLK_z) return static_cast<int16_t>('A' + (key.sym - SDLK_a));
  if (key.sym >= SDLK_0 && key.sym <= SDLK_9) return static_cast<int16_t>('0' + (key.sym - SDLK_0));
  const SDL_Scancode place = key.scancode;
  // Reached when the layout prints no Latin letter there, as with Cyrillic: the key at the place
  // of A still gives 'A'.
  if (place >= SDL_SCANCODE_A && place <= SDL_SCANCODE_Z) {
    return static_cast<int16_t>('A' + (place - SDL_SCANCODE_A));
  }
  // Serves layouts whose digit row prints other signs unshifted. SDL numbers these places 1 to 9
  // and then 0, so 0 needs its own test.
  if (place >= SDL_SCANCODE_1 && place <= SDL_SCANCODE_9) {
    return static_cast<int16_t>('1' + (place - SDL_SCANCODE_1));
  }
  if (place == SDL_SCANCODE_0) return '0';
  if (place >= SDL_SCANCODE_F1 && place <= SDL_SCANCODE_F12) {
    return static_cast<int16_t>(112 + (place - SDL_SCANCODE_F1));
  }
  // SDL's places for F13 on do not follow F12, though the codes do: F12 gives 123 and F13 gives
  // 124.
  if (place >= SDL_SCANCODE_F13 && place <= SDL_SCANCODE_F24) {
    return static_cast<int16_t>(124 + (place - SDL_SCANCODE_F13));
  }
  // Keypad 5 gives 101. As in the digit row, SDL puts 0 after 9, while its code comes before that
  // of 1.
  if (place >= SDL_SCANCODE_KP_1 && place <= SDL_SCANCODE_KP_9) {
    return static_cast<int16_t>(97 + (place - SDL_SCANCODE_KP_1));
  }
  if (place == SDL_SCANCODE_KP_0) return 96;
  for (const ScancodeKey& pair : kByPlace) {
    if (pair.scancode == place) return pair.code;
  }
  return 0;
}

int16_t ShiftStateOf(Uint16 modifiers) {
  int16_t shift = 0;
  // Each mask covers the left and the right key, and the bits add up: Shift with Alt gives 5.
  if (modifiers & KMOD_SHIFT) shift |= 1;
  if (modifiers & KMOD_CTRL) shift |= 2;
  if (modifiers & KMOD_ALT) shift |= 4;
  return shift;
}

int16_t ButtonOf(Uint8 sdl_button) {
  switch (sdl_button) {
    case SDL_BUTTON_LEFT:
      return 1;
    case SDL_BUTTON_RIGHT:
      return 2;
    case SDL_BUTTON_MIDDLE:
      return 4;
    default:
      // Further buttons give 0, and EventPump still passes their presses on with it.
      return 0;
  }
}

std::optional<int16_t> KeyPressOfKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return 13;
    case SDLK_ESCAPE:
      return 27;
    case SDLK_BACKSPACE:
      return 8;
    default:
      // Other keys wait for their text event; answering for them here would type their character
      // twice.
      return std::nullopt;
  }
}

std::optional<int16_t> KeyPressOfCharacter(char32_t character) {
  // ASCII keeps its value, so 'A' gives 65.
  if (character < 0x80) return static_cast<int16_t>(character);
  // The one character above ASCII that code page 936 holds in a single byte.
  if (character == U'\u20AC') return 0x80;
  // EventPump::Text then sends no KeyPress for the character, as with an accented letter.
  return std::nullopt;
}

}  // namespace host
