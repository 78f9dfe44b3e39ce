// What the window makes of the keys a person presses: virtual-key codes, and the KeyPress codes
// of keys and typed characters.

#include <gtest/gtest.h>

#include "host/window/key_codes.h"

namespace {

SDL_Keysym Key(SDL_Scancode place, SDL_Keycode printed) {
  SDL_Keysym key{};
  key.scancode = place;
  key.sym = printed;
  return key;
}

TEST(KeyCodes, EveryKeyHasItsVirtualKeyCode) {
  const struct {
    SDL_Scancode place;
    SDL_Keycode printed;
    int16_t code;
  } cases[] = {
      {SDL_SCANCODE_A, SDLK_a, 'A'},
      {SDL_SCANCODE_Q, SDLK_a, 'A'},  // a layout that prints A there
      {SDL_SCANCODE_2, 0xE9, '2'},    // a key that types é gives its place's code
      {SDL_SCANCODE_DOWN, SDLK_DOWN, 40},
      {SDL_SCANCODE_RETURN, SDLK_RETURN, 13},
      {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 27},
      {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, 8},
      {SDL_SCANCODE_SEMICOLON, 0xF6, 186},
      {SDL_SCANCODE_KP_5, SDLK_KP_5, 101},
      {SDL_SCANCODE_F13, SDLK_F13, 124},
  };
  for (const auto& c : cases) EXPECT_EQ(host::VirtualKeyOf(Key(c.place, c.printed)), c.code);
}

TEST(KeyCodes, EnterEscapeAndBackspaceTypeTheirCodes) {
  EXPECT_EQ(host::KeyPressOfKey(SDLK_RETURN), 13);
  EXPECT_EQ(host::KeyPressOfKey(SDLK_KP_ENTER), 13);
  EXPECT_EQ(host::KeyPressOfKey(SDLK_ESCAPE), 27);
  EXPECT_EQ(host::KeyPressOfKey(SDLK_BACKSPACE), 8);
  EXPECT_FALSE(host::KeyPressOfKey(SDLK_a));  // a letter arrives as text
}

TEST(KeyCodes, TypedCharactersKeepTheirCodePageByte) {
  EXPECT_EQ(host::KeyPressOfCharacter(U'a'), 'a');
  EXPECT_EQ(host::KeyPressOfCharacter(U'\u20AC'), 0x80);  // the euro sign has a byte of its own
  EXPECT_FALSE(host::KeyPressOfCharacter(U'\u00E9'));     // é has none
  EXPECT_FALSE(host::KeyPressOfCharacter(U'\u5B57'));     // a Chinese character takes two bytes
}

}  // namespace
