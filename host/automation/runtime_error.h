#pragma once
// Errors of the control runtime: a number and a text, thrown inside the runtime and turned
// into an error result wherever a call crosses the automation boundary.

#include <cstdint>
#include <stdexcept>
#include <string>

namespace host {

enum ErrorNumber : int32_t {
  kErrInvalidCall = 5,
  kErrOverflow = 6,
  kErrInvalidPosition = 9,
  kErrTypeMismatch = 13,
  kErrCannotCreateObject = 429,
  kErrNoSuchMember = 438,
  kErrArgumentNotOptional = 449,
  kErrWrongArguments = 450,
  kErrFileAccess = 75,
  kErrInvalidPropertyValue = 380,
  kErrBadFileFormat = 321,
};

class RuntimeError : public std::runtime_error {
 public:
  RuntimeError(int32_t number, std::string description);
  int32_t Number() const { return number_; }
  const std::string& Description() const { return description_; }

 private:
  int32_t number_;
  std::string description_;
};

// The standard text for one of the runtime's own error numbers.
std::string StandardErrorText(int32_t number);

// Throws the runtime's error with its standard text.
[[noreturn]] void Raise(int32_t number);

}  // namespace host
