#pragma once
// The platform's virtual-key codes for the keys a window reports, and the 16-bit shift state.

#include <SDL2/SDL.h>

#include <cstdint>

namespace host {

// 0 for a key without a virtual-key code.
int16_t VirtualKeyOf(SDL_Keycode key);
// 1 Shift, 2 Ctrl, 4 Alt.
int16_t ShiftStateOf(Uint16 modifiers);
// 1 left, 2 right, 4 middle.
int16_t ButtonOf(Uint8 sdl_button);

}  // namespace host
