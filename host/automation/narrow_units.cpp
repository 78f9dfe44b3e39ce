#include "host/automation/narrow_units.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace host {
namespace {

// Without SSE2, 64-bit words carry four or eight units a step; packing and spreading their
// bytes needs the host's byte order, so other orders take the plain loop.
constexpr bool kLittleEndian = std::endian::native == std::endian::little;

// Four bytes, the low half of `four`, spread to four units in one word.
uint64_t Spread(uint64_t four) {
  four = (four | four << 16) & 0x0000FFFF0000FFFF;
  return (four | four << 8) & 0x00FF00FF00FF00FF;
}

}  // namespace

bool IsAscii(const uint8_t* in, size_t length) {
  size_t i = 0;
  uint64_t all = 0;
  for (; i + 8 <= length; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, in + i, sizeof eight);
    all |= eight;
  }
  for (; i < length; ++i) all |= in[i];
  // The top bit of every byte, whichever way the bytes sit in the word.
  return (all & 0x8080808080808080) == 0;
}

bool HasWideUnit(std::u16string_view text) {
  const char16_t* units = text.data();
  const size_t length = text.size();
  size_t i = 0;
  uint64_t all = 0;
#if defined(__SSE2__)
  __m128i all_wide = _mm_setzero_si128();
  for (; i + 8 <= length; i += 8) {
    all_wide = _mm_or_si128(all_wide, _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i)));
  }
  uint64_t halves[2];
  _mm_storeu_si128(reinterpret_cast<__m128i*>(halves), all_wide);
  all = halves[0] | halves[1];
#endif
  for (; i + 4 <= length; i += 4) {
    uint64_t four;
    std::memcpy(&four, units + i, sizeof four);
    all |= four;
  }
  for (; i < length; ++i) all |= units[i];
  // The high byte of every unit, whichever way the units sit in the word.
  return (all & 0xFF00FF00FF00FF00) != 0;
}

void NarrowUnits(std::u16string_view text, uint8_t* out) {
  const char16_t* units = text.data();
  const size_t length = text.size();
  size_t i = 0;
#if defined(__SSE2__)
  for (; i + 16 <= length; i += 16) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + i + 8));
    // Saturation never bites: every unit is 0xFF or below.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(low, high));
  }
#endif
  if constexpr (kLittleEndian) {
    for (; i + 4 <= length; i += 4) {
      uint64_t four;
      std::memcpy(&four, units + i, sizeof four);
      four = (four | four >> 8) & 0x0000FFFF0000FFFF;
      four = (four | four >> 16) & 0xFFFFFFFF;
      const auto packed = static_cast<uint32_t>(four);
      std::memcpy(out + i, &packed, sizeof packed);
    }
  }
  for (; i < length; ++i) out[i] = static_cast<uint8_t>(units[i]);
}

void WidenUnits(const uint8_t* in, size_t length, char16_t* out) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  for (; i + 16 <= length; i += 16) {
    const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(bytes, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(bytes, zero));
  }
#endif
  if constexpr (kLittleEndian) {
    for (; i + 8 <= length; i += 8) {
      uint64_t eight;
      std::memcpy(&eight, in + i, sizeof eight);
      const uint64_t units[2] = {Spread(eight & 0xFFFFFFFF), Spread(eight >> 32)};
      std::memcpy(out + i, units, sizeof units);
    }
  }
  for (; i < length; ++i) out[i] = in[i];
}

}  // namespace host
