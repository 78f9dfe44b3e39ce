#pragma once
// formhost/values.h: the values and the errors of the host-program API.
//
// Every late-bound call and every event carries its values as formhost::Variant (the runtime's
// automation value): Empty, Missing, 16- and 32-bit integers, single and double precision,
// Booleans, text and object references. The runtime keeps text as UTF-16; a host program
// never converts by hand, it goes through these helpers, which take and give UTF-8:
//
//   formhost::Variant title = formhost::Text("Grüße");   // UTF-8 in (bad bytes become U+FFFD)
//   std::string shown = formhost::Utf8(value);            // any value as UTF-8 text
//   int32_t index = formhost::Int(value);                 // the runtime's own conversions
//
// Every failure, wherever it starts (a member call, a form file, the class registry, a window),
// reaches the program as formhost::RuntimeError: Number() is the runtime's error number and
// Description() its text in UTF-8. The numbers a host program meets most:
//     5 invalid call             9 index out of range       13 type mismatch
//    75 file access error       321 bad file format         380 invalid property value
//   429 cannot create object   438 no such property, method or event
//   449 argument not optional  450 wrong number of arguments

#include <cstdint>
#include <string>
#include <string_view>

#include "host/automation/runtime_error.h"
#include "host/automation/type_info.h"
#include "host/automation/variant.h"

namespace formhost {

using host::DispatchPtr;
using host::DispId;
using host::RuntimeError;
using host::Variant;
using host::VarType;

// A text value from UTF-8.
Variant Text(std::string_view utf8);
// A Boolean value as the runtime stores it.
inline Variant Bool(bool value) {
  return Variant::Bool(value);
}

// Conversions out, with the runtime's rules: text that is not a number is a type mismatch (13),
// a number out of range an overflow (6).
std::string Utf8(const Variant& value);
int32_t Int(const Variant& value);
double Number(const Variant& value);
bool Truth(const Variant& value);

// Virtual-key codes, as KeyDown and KeyUp report them and Form::KeyDown takes them.
enum Key : int16_t {
  kKeyBack = 8,
  kKeyTab = 9,
  kKeyReturn = 13,
  kKeyEscape = 27,
  kKeySpace = 32,
  kKeyPageUp = 33,
  kKeyPageDown = 34,
  kKeyEnd = 35,
  kKeyHome = 36,
  kKeyLeft = 37,
  kKeyUp = 38,
  kKeyRight = 39,
  kKeyDown = 40,
};

// Shift states, added together: the Shift argument of key and pointer events.
enum ShiftState : int16_t { kShift = 1, kCtrl = 2, kAlt = 4 };

}  // namespace formhost
