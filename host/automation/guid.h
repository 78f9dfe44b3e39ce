#pragma once
// Globally unique identifiers of type libraries, classes and interfaces.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

struct Guid {
  uint32_t data1 = 0;
  uint16_t data2 = 0;
  uint16_t data3 = 0;
  std::array<uint8_t, 8> data4{};

  bool operator==(const Guid&) const = default;
  // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", upper case.
  std::string ToString() const;
  // Accepts the form ToString gives, braces optional, any case.
  static std::optional<Guid> Parse(std::string_view text);
};

}  // namespace host
