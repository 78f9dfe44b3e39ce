#pragma once
// The platform's virtual-key codes for the keys a window reports, the 16-bit shift state, and
// the character codes of KeyPress.

#include <SDL2/SDL.h>

#include <cstdint>
#include <optional>

namespace host {

// The virtual-key code of a key: letters and digits as the layout names them, every other key
// (a letter of another alphabet included) by where it sits on the keyboard; 0 for a key without
// one.
int16_t VirtualKeyOf(const SDL_Keysym& key);
// 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftStateOf(Uint16 modifiers);
// 1 left, 2 right, 4 middle.
int16_t ButtonOf(Uint8 sdl_button);

// The KeyPress a key gives by itself, where the window reports no text for it: Enter 13,
// Escape 27, Backspace 8.
std::optional<int16_t> KeyPressOfKey(SDL_Keycode key);
// The KeyPress of a typed character: its code in the form's code page (936), where that has a
// single byte for it; nothing otherwise.
std::optional<int16_t> KeyPressOfCharacter(char32_t character);

}  // namespace host
