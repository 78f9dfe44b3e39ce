#pragma once
// Text crosses the automation boundary as UTF-16; the C++ API also takes and gives UTF-8.

#include <string>
#include <string_view>

namespace host {

// Invalid UTF-8 sequences become U+FFFD.
std::u16string Utf16FromUtf8(std::string_view text);
// The same into `out`, replacing what it held and reusing its storage.
void AssignUtf16FromUtf8(std::string_view text, std::u16string& out);
// Unpaired surrogates become U+FFFD.
std::string Utf8FromUtf16(std::u16string_view text);

}  // namespace host
