/*
 * Writes identifiers as text and reads them back, giving no value for malformed text instead of
 * raising an error.
 */
#include "host/automation/guid.h"

#include <cstdio>

namespace host {

std::string Guid::ToString() const {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", data1,
                data2, data3, data4[0], data4[1], data4[2], data4[3], data4[4], data4[5], data4[6],
                data4[7]);
  return buffer;
}

std::optional<Guid> Guid::Parse(std::string_view text) {
  // Braces count only as a pair; a single one leaves a length other than 36 and fails below.
  if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
  if (text.size() != 36) return std::nullopt;
  std::string digits;
  for (size_t i = 0; i < text.size(); ++i) {
    bool dash_place = i == 8 || i == 13 || i == 18 || i == 23;
    char c = text[i];
    if (dash_place) {
      if (c != '-') return std::nullopt;
      continue;
    }
    bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    if (!hex) return std::nullopt;
    digits.push_back(c);
  }
  // Offsets count hex digits without dashes, 32 in all. Each was checked above, so stoul cannot
  // throw.
  auto take = [&](size_t at, size_t count) {
    return static_cast<uint32_t>(std::stoul(digits.substr(at, count), nullptr, 16));
  };
  Guid guid;
  guid.data1 = take(0, 8);
  guid.data2 = static_cast<uint16_t>(take(8, 4));
  guid.data3 = static_cast<uint16_t>(take(12, 4));
  // The last eight bytes start at digit 16, two digits each.
  for (size_t k = 0; k < 8; ++k) guid.data4[k] = static_cast<uint8_t>(take(16 + 2 * k, 2));
  return guid;
}

}  // namespace host
