#pragma once
// The navigation keys both controls answer, by the platform's virtual-key codes.

#include <cstdint>
#include <optional>

namespace host {

enum class Navigation { Up, Down, Home, End, PageUp, PageDown };

// 38 Up, 40 Down, 36 Home, 35 End, 33 Page Up, 34 Page Down; nothing for any other key.
inline std::optional<Navigation> NavigationOf(int16_t key_code) {
  struct Key {
    int16_t code;
    Navigation step;
  };
  static constexpr Key kKeys[] = {
      {38, Navigation::Up},  {40, Navigation::Down},   {36, Navigation::Home},
      {35, Navigation::End}, {33, Navigation::PageUp}, {34, Navigation::PageDown},
  };
  for (const Key& key : kKeys) {
    if (key.code == key_code) return key.step;
  }
  return std::nullopt;
}

}  // namespace host
