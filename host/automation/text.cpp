/*
 * Converts text between UTF-8 and UTF-16 one code point at a time: each loop decodes a sequence,
 * checks it and hands the code point to an append helper for the other encoding. Neither direction
 * reports failure, since malformed input is replaced and the loop goes on behind it.
 */
#include "host/automation/text.h"

#include <cstdint>

#include "host/automation/narrow_units.h"

namespace host {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Above 0xFFFF a code point takes two units, ten bits in each: U+1F600 less 0x10000 is 0xF600,
// which gives 0xD83D and 0xDE00.
void AppendUtf16(std::u16string& out, char32_t cp) {
  if (cp < 0x10000) {
    out.push_back(static_cast<char16_t>(cp));
  } else {
    cp -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
  }
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

}  // namespace

std::u16string Utf16FromUtf8(std::string_view text) {
  std::u16string out;
  AssignUtf16FromUtf8(text, out);
  return out;
}

void AssignUtf16FromUtf8(std::string_view text, std::u16string& out) {
  // The smallest code point each sequence length may carry, indexed by continuation bytes. It
  // rejects overlong forms: C0 80 decodes to 0, below the 0x80 two bytes need.
  static constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // ASCII, the common case, goes unit for unit, many bytes a step.
  const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
  if (IsAscii(bytes, text.size())) {
    out.resize(text.size());
    WidenUnits(bytes, text.size(), out.data());
    return;
  }
  out.clear();
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<uint8_t>(text[i]);
    int extra = lead < 0x80           ? 0
                : (lead >> 5) == 0x6  ? 1
                : (lead >> 4) == 0xE  ? 2
                : (lead >> 3) == 0x1E ? 3
                                      : -1;
    bool valid = extra >= 0 && i + extra < text.size();
    // The mask strips the length bits from the lead byte. For E2 82 AC, extra is 2, the lead
    // leaves 2, and the loop builds 0x82 and then 0x20AC.
    char32_t cp = valid ? (extra == 0 ? lead : lead & (0x3F >> extra)) : 0;
    for (int k = 1; valid && k <= extra; ++k) {
      auto next = static_cast<uint8_t>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // Testing valid first keeps an extra of -1 from indexing the table.
    if (!valid || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(static_cast<char16_t>(kReplacement));
      // Skips one byte, not the whole sequence, so decoding can pick up at the next good lead
      // byte. E2 82 at the end of the text yields two replacements.
      ++i;
      continue;
    }
    AppendUtf16(out, cp);
    i += extra + 1;
  }
}

std::string Utf8FromUtf16(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t unit = text[i];
    if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
      ++i;
    } else if (unit >= 0xD800 && unit <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, unit);
    }
  }
  return out;
}

}  // namespace host
