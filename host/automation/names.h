#pragma once
// Member, event, parameter and command names compare without regard to case, ASCII letters only,
// everywhere names are looked up: type information, late binding, scripts, the designer.

#include <string_view>

namespace host {

inline bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace host
