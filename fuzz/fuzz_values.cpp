// Any bytes as text crossing the automation boundary: the UTF-8 and UTF-16 conversions, number
// parsing and the value conversions, and GUID text.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "host/automation/conversions.h"
#include "host/automation/guid.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/automation/variant.h"

namespace {

void Require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "fuzz_values: %s\n", what);
  std::abort();
}

// Strict UTF-8: shortest forms only, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto lead = static_cast<uint8_t>(text[i]);
    int extra = 0;
    char32_t cp = lead;
    // Lead bytes that fit no range here, 0x80 to 0xC1 and 0xF5 to 0xFF, end in the last branch and
    // are refused. 0xC0 and 0xC1 are among them because they could only start an overlong form of
    // a one-byte character.
    if (lead >= 0xF0 && lead <= 0xF4) {
      extra = 3;
      cp = lead & 0x07;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      extra = 2;
      cp = lead & 0x0F;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
      extra = 1;
      cp = lead & 0x1F;
    } else if (lead >= 0x80) {
      return false;
    }
    // The sequence needs extra + 1 bytes including the lead, so this refuses a cut-off one before
    // the loop below can index past the end: E2 82 at the end of the text has 2 bytes left and
    // extra is 2.
    if (text.size() - i <= static_cast<size_t>(extra)) return false;
    for (int k = 1; k <= extra; ++k) {
      auto next = static_cast<uint8_t>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      cp = (cp << 6) | (next & 0x3F);
    }
    // Two-byte forms need no check, since a lead of 0xC2 or more already gives at least 0x80. E0
    // 80 80 is refused as overlong, and F4 90 80 80 because it gives 0x110000.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF))) return false;
    if (cp >= 0xD800 && cp <= 0xDFFF) return false;
    i += extra + 1;
  }
  return true;
}

// UTF-16 with every unpaired surrogate replaced, as Utf8FromUtf16 promises to treat them.
std::u16string ReplaceUnpaired(std::u16string_view text) {
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t unit = text[i];
    bool high = unit >= 0xD800 && unit <= 0xDBFF;
    // A high surrogate followed by anything but a low one is replaced alone, and the next unit is
    // judged on its own turn: D83D 0041 becomes FFFD 0041, while D83D DE00 stays.
    if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      out.push_back(unit);
      out.push_back(text[++i]);
    } else {
      out.push_back(unit >= 0xD800 && unit <= 0xDFFF ? u'\xFFFD' : unit);
    }
  }
  return out;
}

void CheckUtf(std::string_view input) {
  const std::u16string wide = host::Utf16FromUtf8(input);
  const std::string narrow = host::Utf8FromUtf16(wide);
  Require(IsValidUtf8(narrow), "Utf8FromUtf16 gave invalid UTF-8");
  // This also catches an unpaired surrogate in wide, which would come back as U+FFFD.
  Require(host::Utf16FromUtf8(narrow) == wide, "UTF-16 changed on a round trip");
  Require(host::Utf8FromUtf16(host::Utf16FromUtf8(narrow)) == narrow,
          "UTF-8 changed on a round trip");
  if (IsValidUtf8(input)) Require(narrow == input, "valid UTF-8 did not come back unchanged");

  // The same bytes taken as UTF-16 units, unpaired surrogates and all.
  std::u16string units(input.size() / 2, u'\0');
  // Copied because the input bytes need not be aligned for char16_t. An odd last byte is dropped:
  // 5 bytes give 2 units.
  std::memcpy(units.data(), input.data(), units.size() * 2);
  const std::string from_units = host::Utf8FromUtf16(units);
  Require(IsValidUtf8(from_units), "Utf8FromUtf16 of raw units gave invalid UTF-8");
  Require(host::Utf16FromUtf8(from_units) == ReplaceUnpaired(units),
          "raw UTF-16 did not come back with only its unpaired surrogates replaced");
}

// Each conversion either gives a value or raises a type mismatch (13) or an overflow (6).
template <class Fn>
void Convert(const host::Variant& value, Fn convert) {
  // Results are discarded, as only the error matters. An exception of another type is not caught
  // here and ends the run as a failure.
  try {
    convert(value);
  } catch (const host::RuntimeError& error) {
    Require(error.Number() == host::kErrTypeMismatch || error.Number() == host::kErrOverflow,
            "a conversion raised something other than 13 or 6");
  }
}

void CheckConversions(std::string_view input) {
  const std::u16string wide = host::Utf16FromUtf8(input);
  double number = 0;
  const bool is_number = host::ParseNumber(wide, number);
  const host::Variant value(wide);
  if (is_number) {
    double again = host::ToR8(value);  // text that is a number converts without an error
    // Comparing the bytes tells -0.0 from 0.0 and lets a NaN equal itself, which == would not do.
    Require(std::memcmp(&again, &number, sizeof number) == 0, "ToR8 differs from ParseNumber");
  }
  Convert(value, [](const host::Variant& v) { host::ToI2(v); });
  Convert(value, [](const host::Variant& v) { host::ToI4(v); });
  Convert(value, [](const host::Variant& v) { host::ToR4(v); });
  Convert(value, [](const host::Variant& v) { host::ToR8(v); });
  Convert(value, [](const host::Variant& v) { host::ToBool(v); });
  Convert(value, [](const host::Variant& v) { host::ToText(v); });
  Convert(value, [](const host::Variant& v) { host::ToUtf8(v); });
  for (host::VarType type : {host::VarType::I2, host::VarType::I4, host::VarType::R4,
                             host::VarType::R8, host::VarType::Bool, host::VarType::BStr}) {
    Convert(value, [type](const host::Variant& v) { host::ConvertTo(v, type); });
  }
}

void CheckGuid(std::string_view input) {
  const std::optional<host::Guid> guid = host::Guid::Parse(input);
  if (!guid) return;
  const std::string text = guid->ToString();
  // 32 hex digits, 4 hyphens and 2 braces.
  Require(text.size() == 38, "ToString is not 38 characters");
  const std::optional<host::Guid> again = host::Guid::Parse(text);
  // The values are compared and not the texts, so the input's own spelling need not come back.
  Require(again.has_value() && *again == *guid, "a GUID did not survive ToString and Parse");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  CheckUtf(input);
  CheckConversions(input);
  CheckGuid(input);
  return 0;
}
