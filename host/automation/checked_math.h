#pragma once
// Signed 32-bit arithmetic that fails with the runtime's overflow error instead of wrapping.

#include <cstdint>

#include "host/automation/runtime_error.h"

namespace host {

inline int32_t CheckedAdd(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_add_overflow(a, b, &result)) Raise(kErrOverflow);
  return result;
}

inline int32_t CheckedSub(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_sub_overflow(a, b, &result)) Raise(kErrOverflow);
  return result;
}

inline int32_t CheckedMul(int32_t a, int32_t b) {
  int32_t result;
  if (__builtin_mul_overflow(a, b, &result)) Raise(kErrOverflow);
  return result;
}

}  // namespace host
