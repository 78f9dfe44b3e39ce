#pragma once
// Rounding to whole numbers, ties to even, as every fraction-to-integer step of the runtime does.

#include <cmath>
#include <cstdint>

#include "host/automation/runtime_error.h"

namespace host {

// Nearest whole number, ties to the even one, as a double.
inline double RoundHalfEven(double value) {
  double floor_value = std::floor(value);
  double diff = value - floor_value;
  if (diff > 0.5) return floor_value + 1.0;
  if (diff < 0.5) return floor_value;
  return std::fmod(floor_value, 2.0) == 0.0 ? floor_value : floor_value + 1.0;
}

// Rounds half to even and narrows to 32 bits; a result outside the range is an overflow.
inline int32_t RoundToInt32(double value) {
  if (std::isnan(value)) Raise(kErrOverflow);
  double rounded = RoundHalfEven(value);
  if (rounded < -2147483648.0 || rounded > 2147483647.0) Raise(kErrOverflow);
  return static_cast<int32_t>(rounded);
}

inline int16_t RoundToInt16(double value) {
  if (std::isnan(value)) Raise(kErrOverflow);
  double rounded = RoundHalfEven(value);
  if (rounded < -32768.0 || rounded > 32767.0) Raise(kErrOverflow);
  return static_cast<int16_t>(rounded);
}

}  // namespace host
