/*
 * Converts variants to typed values along one numeric path. The integer, float and boolean
 * conversions return a value already of the target type at once and send the rest through ToR8,
 * which reads text with ParseNumber; integers are then rounded and range-checked in ToWholeNumber.
 * ToText goes the other way, and ConvertTo picks the typed function when the target is known only
 * at run time. Nothing is kept between calls, and a conversion that fails raises a runtime error.
 */
#include "host/automation/conversions.h"

#include <charconv>
#include <cmath>

#include "host/automation/rounding.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"

namespace host {
namespace {

// Strips spaces and tabs only, so a line break at either end still makes number text invalid. The
// result is a view into the caller's characters, empty when all of them are blank.
std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && (text.front() == u' ' || text.front() == u'\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == u' ' || text.back() == u'\t')) text.remove_suffix(1);
  return text;
}

bool EqualsIgnoringCase(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = c - u'A' + u'a';
    char w = word[i];
    if (w >= 'A' && w <= 'Z') w = w - 'A' + 'a';
    if (c != static_cast<char16_t>(w)) return false;
  }
  return true;
}

// &H and &O literals: up to four digits read as 16-bit, longer (or with a trailing &) as 32-bit.
bool ParsePrefixedInteger(std::u16string_view text, double& result) {
  if (text.size() < 3 || text[0] != u'&') return false;
  int base = (text[1] == u'H' || text[1] == u'h')   ? 16
             : (text[1] == u'O' || text[1] == u'o') ? 8
                                                    : 0;
  if (base == 0) return false;
  text.remove_prefix(2);
  bool force_long = !text.empty() && text.back() == u'&';
  if (force_long) text.remove_suffix(1);
  // "&H&" passes the length test above but has no digits left once prefix and suffix are gone.
  if (text.empty()) return false;
  uint64_t value = 0;
  for (char16_t c : text) {
    int digit = (c >= u'0' && c <= u'9')   ? c - u'0'
                : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                : (c >= u'A' && c <= u'F') ? c - u'A' + 10
                                           : 99;
    // The 99 given to a non-digit fails here for both bases, as 8 and 9 do in octal.
    if (digit >= base) return false;
    value = value * base + digit;
    // Checked after every digit, so value is at most 32 bits wide before the next multiplication
    // and cannot wrap in 64.
    if (value > 0xFFFFFFFFull) {
      result = 1e300;  // too large for any integer type: the caller reports an overflow
      return true;
    }
  }
  // The size of the value decides and the sign bit counts: &HFFFF gives -1, &HFFFF& gives 65535
  // and &H10000 gives 65536.
  if (!force_long && value <= 0xFFFF) {
    result = static_cast<int16_t>(static_cast<uint16_t>(value));
  } else {
    result = static_cast<int32_t>(static_cast<uint32_t>(value));
  }
  return true;
}

int64_t ToWholeNumber(const Variant& value, int64_t low, int64_t high) {
  double number = ToR8(value);
  // NaN compares false with both bounds, so it would slip past the range check into an undefined
  // cast.
  if (std::isnan(number)) Raise(kErrOverflow);
  double rounded = RoundHalfEven(number);
  // The range applies to the rounded number: for a 16-bit target 32767.4 becomes 32767 and fits,
  // while 32767.5 ties to the even 32768 and overflows.
  if (rounded < static_cast<double>(low) || rounded > static_cast<double>(high))
    Raise(kErrOverflow);
  return static_cast<int64_t>(rounded);
}

// Kept generic so that a float is written with the shortest digits that identify it as a float:
// 0.1f gives "0.1", where widening to double first would give 0.10000000149011612.
template <class T>
std::string FormatFloat(T number) {
  if (std::isnan(number)) return "NaN";
  if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
  return std::string(buffer, end);
}

}  // namespace

bool ParseNumber(std::u16string_view text, double& result) {
  text = Trim(text);
  if (text.empty()) return false;
  if (text[0] == u'&') return ParsePrefixedInteger(text, result);
  std::string ascii;
  for (char16_t c : text) {
    bool allowed =
        (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' || c == u'+' || c == u'e' || c == u'E';
    // Keeps out the words "inf" and "nan", which from_chars would accept, and makes the narrowing
    // cast below lossless.
    if (!allowed) return false;
    ascii.push_back(static_cast<char>(c));
  }
  const char* begin = ascii.data();
  const char* const finish = ascii.data() + ascii.size();
  // One sign at most: from_chars reads a minus itself, the plus is taken off here.
  const bool plus = *begin == '+';
  if (plus) ++begin;
  if (begin == finish || (plus && (*begin == '+' || *begin == '-'))) return false;
  auto [end, ec] = std::from_chars(begin, finish, result);
  // A partial read is not a number: "1.2.3" stops at the second point. Text without a readable
  // number stops at begin and fails here too.
  if (end != finish) return false;
  if (ec == std::errc::result_out_of_range) {
    // Too large keeps its sign, past any integer type, and reports an overflow on conversion;
    // too small is as good as zero.
    bool negative = *begin == '-';
    // from_chars leaves result untouched when out of range, so the sign of the exponent tells the
    // two cases apart: "1e-400" gives 0 and "-1e400" gives -1e300.
    size_t exponent = ascii.find_first_of("eE");
    bool tiny =
        exponent != std::string::npos && exponent + 1 < ascii.size() && ascii[exponent + 1] == '-';
    result = tiny ? 0.0 : (negative ? -1e300 : 1e300);
    return true;
  }
  return ec == std::errc();
}

double ToR8(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
      return 0;
    case VarType::I2:
      return value.I2();
    case VarType::I4:
      return value.I4();
    case VarType::R4:
      return value.R4();
    case VarType::R8:
      return value.R8();
    case VarType::Bool:
      return value.BoolValue() ? -1 : 0;
    case VarType::BStr: {
      double number = 0;
      // Numbers are tried first; only text that is not one is compared with the two boolean words,
      // which give the same -1 and 0 as a real boolean.
      if (ParseNumber(value.BStr(), number)) return number;
      std::u16string_view text = Trim(value.BStr());
      if (EqualsIgnoringCase(text, "true")) return -1;
      if (EqualsIgnoringCase(text, "false")) return 0;
      Raise(kErrTypeMismatch);
    }
    case VarType::Missing:
    case VarType::Object:
      break;
  }
  Raise(kErrTypeMismatch);
}

int16_t ToI2(const Variant& value) {
  if (value.Type() == VarType::I2) return value.I2();
  return static_cast<int16_t>(ToWholeNumber(value, INT16_MIN, INT16_MAX));
}

int32_t ToI4(const Variant& value) {
  if (value.Type() == VarType::I4) return value.I4();
  return static_cast<int32_t>(ToWholeNumber(value, INT32_MIN, INT32_MAX));
}

float ToR4(const Variant& value) {
  if (value.Type() == VarType::R4) return value.R4();
  double number = ToR8(value);
  // Infinities and NaN pass through as they are. A finite number beyond the largest float must be
  // stopped before the cast, which would be undefined for it.
  if (std::isfinite(number) && std::fabs(number) > 3.4028234663852886e38) Raise(kErrOverflow);
  return static_cast<float>(number);
}

bool ToBool(const Variant& value) {
  if (value.Type() == VarType::Bool) return value.BoolValue();
  double number = ToR8(value);
  // No rounding takes place, so 0.4 is true although ToI2 would make it 0.
  return number != 0;
}

std::u16string ToText(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
      return u"";
    case VarType::BStr:
      return value.BStr();
    case VarType::I2:
      return Utf16FromUtf8(std::to_string(value.I2()));
    case VarType::I4:
      return Utf16FromUtf8(std::to_string(value.I4()));
    case VarType::R4:
      return Utf16FromUtf8(FormatFloat(value.R4()));
    case VarType::R8:
      return Utf16FromUtf8(FormatFloat(value.R8()));
    case VarType::Bool:
      // ToR8 ignores case when reading these words, so a boolean survives the trip through text.
      return value.BoolValue() ? u"True" : u"False";
    case VarType::Missing:
    case VarType::Object:
      break;
  }
  Raise(kErrTypeMismatch);
}

std::string ToUtf8(const Variant& value) {
  return Utf8FromUtf16(ToText(value));
}

DispatchPtr ToObject(const Variant& value) {
  if (value.Type() == VarType::Object) return value.Object();
  Raise(kErrTypeMismatch);
}

Variant ConvertTo(const Variant& value, VarType type) {
  switch (type) {
    case VarType::I2:
      return Variant(ToI2(value));
    case VarType::I4:
      return Variant(ToI4(value));
    case VarType::R4:
      return Variant(ToR4(value));
    case VarType::R8:
      return Variant(ToR8(value));
    case VarType::Bool:
      return Variant::Bool(ToBool(value));
    case VarType::BStr:
      return Variant(ToText(value));
    case VarType::Object:
      return Variant(ToObject(value));
    case VarType::Empty:
    case VarType::Missing:
      break;
  }
  return value;
}

}  // namespace host
