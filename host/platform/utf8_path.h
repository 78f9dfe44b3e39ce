#pragma once
// Paths as text: the code keeps every path it prints, stores or receives as UTF-8. A path's own
// narrow form is not UTF-8 everywhere (on Windows it is the ANSI code page), so text and paths
// cross only through these two.

#include <filesystem>
#include <string>
#include <string_view>

namespace host {

inline std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

inline std::filesystem::path PathFromUtf8(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace host
