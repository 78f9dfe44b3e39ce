#pragma once
// Reading and writing back the by-reference arguments of key events, which a handler may change.

#include <span>

#include "host/automation/conversions.h"

namespace host {

// KeyDown and KeyUp: KeyCode and Shift.
template <class Handler>
void WithKeyArguments(std::span<Variant> args, Handler handler) {
  int16_t key_code = ToI2(args[0]);
  int16_t shift = ToI2(args[1]);
  handler(key_code, shift);
  args[0] = key_code;
  args[1] = shift;
}

// KeyPress: KeyAscii.
template <class Handler>
void WithKeyAsciiArgument(std::span<Variant> args, Handler handler) {
  int16_t key_ascii = ToI2(args[0]);
  handler(key_ascii);
  args[0] = key_ascii;
}

}  // namespace host
