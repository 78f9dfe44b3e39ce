#pragma once
// Text crosses the automation boundary as UTF-16; the C++ API also takes and gives UTF-8.

#include <string>
#include <string_view>

namespace host {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// The same into `out`, replacing what it held and reusing its storage.
void AssignUtf16FromUtf8(std::string_view text, std::u16string& out);
// Makes `to` a copy of `from` in the storage it has when that is large enough; `from` may be a
// part of `to`. Cheaper than assign for the short texts copied over and over.
inline void CopyText(std::u16string_view from, std::u16string& to) {
  const size_t length = from.size();
  if (length > to.capacity()) {
    to.assign(from);
    return;
  }
  // Growing within the capacity moves nothing, so `from` stays valid; move, as it may overlap.
  if (length > to.size()) to.resize(length);
  std::char_traits<char16_t>::move(to.data(), from.data(), length);
  to.resize(length);
}

// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace host
