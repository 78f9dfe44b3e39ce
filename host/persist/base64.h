#pragma once
// Base64 (RFC 4648, with padding) for the pictures a form file carries.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace host {

std::string EncodeBase64(const std::vector<uint8_t>& bytes);
// Null when the text is not base64.
std::optional<std::vector<uint8_t>> DecodeBase64(std::string_view text);

}  // namespace host
