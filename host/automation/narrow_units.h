#pragma once
// UTF-16 code units stored one byte each when every unit of a text fits in 8 bits: the test,
// and the copies both ways. They take eight or sixteen units a step; a plain loop's step per
// unit costs about as much as a whole step here.

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace host {

// Whether every one of the `length` bytes at `in` is below 0x80.
bool IsAscii(const uint8_t* in, size_t length);
// Whether any unit of `text` is above 0xFF.
bool HasWideUnit(std::u16string_view text);
// Writes each unit of `text`, none above 0xFF, as one byte to `out`.
void NarrowUnits(std::u16string_view text, uint8_t* out);
// Writes each of the `length` bytes at `in` as one unit to `out`.
void WidenUnits(const uint8_t* in, size_t length, char16_t* out);

}  // namespace host
