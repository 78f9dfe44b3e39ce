/*
 * Turns a playlist entry into the argument the player gets. EntryPath asks IsAddress first and
 * returns an address or a path from '/' as it stands. Anything else is joined to the folder, if
 * there is one, and passes through NotAnOption last.
 */
#include "entry_path.h"

namespace playlist {
namespace {

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsSchemeCharacter(char c) {
  return IsLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

}  // namespace

bool IsAddress(std::string_view entry) {
  const std::size_t end = entry.find("://");
  if (end == std::string_view::npos || end == 0 || !IsLetter(entry.front())) return false;
  for (std::size_t i = 1; i < end; ++i) {
    if (!IsSchemeCharacter(entry[i])) return false;
  }
  return true;
}

std::string NotAnOption(std::string argument) {
  if (!argument.empty() && argument.front() == '-') argument.insert(0, "./");
  return argument;
}

std::string EntryPath(const std::filesystem::path& folder, std::string_view entry) {
  if (IsAddress(entry) || entry.front() == '/') return std::string(entry);
  // A playlist named without a folder has an empty parent path, so "-a.mp3" becomes "./-a.mp3"
  // here.
  if (folder.empty()) return NotAnOption(std::string(entry));
  const std::u8string joined =
      (folder / std::filesystem::path(std::u8string(entry.begin(), entry.end()))).u8string();
  return NotAnOption(std::string(joined.begin(), joined.end()));
}

}  // namespace playlist
