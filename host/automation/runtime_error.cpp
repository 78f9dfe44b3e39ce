/*
 * Builds and throws the runtime's numbered errors; Raise looks up the standard text and wraps it
 * with the number.
 */
#include "host/automation/runtime_error.h"

namespace host {

// The base class is initialized first and copies the text, so moving it into the member afterwards
// is harmless.
RuntimeError::RuntimeError(int32_t number, std::string description)
    : std::runtime_error(description), number_(number), description_(std::move(description)) {}

std::string StandardErrorText(int32_t number) {
  switch (number) {
    case kErrInvalidCall:
      return "Invalid procedure call or argument";
    case kErrOverflow:
      return "Overflow";
    case kErrInvalidPosition:
      return "Invalid item position";
    case kErrTypeMismatch:
      return "Type mismatch";
    case kErrCannotCreateObject:
      return "Cannot create object";
    case kErrNoSuchMember:
      return "Object has no such property or method";
    case kErrArgumentNotOptional:
      return "Argument not optional";
    case kErrWrongArguments:
      return "Wrong number of arguments or invalid property assignment";
    case kErrInvalidPropertyValue:
      return "Invalid property value";
    case kErrFileAccess:
      return "File access error";
    case kErrBadFileFormat:
      return "Invalid file format";
    default:
      // A number without a text of its own still gets a message, such as "Runtime error 999".
      return "Runtime error " + std::to_string(number);
  }
}

// Never returns, which lets ToR8 end in a call to it without a return value.
void Raise(int32_t number) {
  throw RuntimeError(number, StandardErrorText(number));
}

}  // namespace host
