/*
 * Converts property values to text and back, leaving whatever has no special form to the runtime's
 * conversions. PropertyText and PropertyFromText choose among the colour, enum, font and picture
 * helpers. Pictures are not symmetrical: they are shown by their size but read from a file path.
 * ShowValue stands apart as a one-way form that quotes and escapes texts.
 */
#include "host/form/value_text.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <vector>

#include "host/automation/conversions.h"
#include "host/automation/names.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/platform/regular_file.h"
#include "host/platform/utf8_path.h"

namespace host {

std::optional<Variant> NumberFromText(std::string_view text) {
  double value = 0;
  if (!ParseNumber(Utf16FromUtf8(text), value)) return std::nullopt;
  // The test for & keeps hex digits from passing for an exponent: &H1E stays an integer, while 1E3
  // becomes a double. Empty text does not reach text[0], because the search before it finds
  // nothing.
  const bool integral = text.find_first_of(".eE") == std::string_view::npos || text[0] == '&';
  // The range is checked before the cast, which is undefined for a double that does not fit;
  // 2147483648 therefore stays a double.
  if (integral && value >= INT32_MIN && value <= INT32_MAX) {
    return Variant(static_cast<int32_t>(value));
  }
  return Variant(value);
}

std::optional<bool> BoolFromWord(std::string_view word) {
  if (SameName(word, "True")) return true;
  if (SameName(word, "False")) return false;
  return std::nullopt;
}

std::string ColourText(int32_t colour) {
  char text[16];
  // The unsigned cast shows a negative colour by its bits: -2147483633 gives &H8000000F&. That is
  // 11 characters and a terminator, within the buffer.
  std::snprintf(text, sizeof text, "&H%08X&", static_cast<uint32_t>(colour));
  return text;
}

int32_t ColourFromText(std::string_view text) {
  return ToI4(Variant::Text(text));
}

const EnumInfo* EnumNamed(const TypeLibraryInfo& library, const std::string& type_name) {
  for (const EnumInfo& info : library.enums) {
    if (info.name == type_name) return &info;
  }
  return nullptr;
}

// The loop runs to the end, so when two names share a value the last one is shown.
std::string EnumText(const EnumInfo& values, const Variant& value) {
  std::string text = ToUtf8(value);
  for (const EnumValueInfo& named : values.values) {
    if (named.value == ToI4(value)) text = named.name;
  }
  return text;
}

// Text that matches no name stays text, so "2" can still become a number when PropertyFromText
// converts it to the property's type.
Variant EnumFromText(const EnumInfo& values, std::string_view text) {
  Variant value = Variant::Text(text);
  for (const EnumValueInfo& named : values.values) {
    if (SameName(named.name, text)) value = Variant(named.value);
  }
  return value;
}

// The table is static, so the span outlives the call. FontText and FontFromText both go by it,
// which keeps the words written and read the same.
std::span<const FontFlag> FontFlags() {
  static constexpr FontFlag kFlags[] = {
      {"bold", &Font::Bold, &Font::SetBold},
      {"italic", &Font::Italic, &Font::SetItalic},
      {"underline", &Font::Underline, &Font::SetUnderline},
      {"strikethrough", &Font::Strikethrough, &Font::SetStrikethrough},
  };
  return kFlags;
}

std::string FontText(const Font& font) {
  std::ostringstream text;
  text << Utf8FromUtf16(font.Name()) << ", " << font.Size();
  for (const FontFlag& flag : FontFlags()) {
    if ((font.*flag.get)()) text << ", " << flag.name;
  }
  return text.str();
}

namespace {

const FontFlag* FontFlagNamed(std::string_view name) {
  for (const FontFlag& flag : FontFlags()) {
    if (SameName(flag.name, name)) return &flag;
  }
  return nullptr;
}

}  // namespace

FontPtr FontFromText(std::string_view text) {
  std::vector<std::string> parts;
  std::stringstream in{std::string(text)};
  // Spaces around a part are dropped, and a part of nothing but spaces becomes empty: " Arial,
  // 9,bold" gives "Arial", "9" and "bold".
  for (std::string part; std::getline(in, part, ',');) {
    const size_t first = part.find_first_not_of(' ');
    const size_t last = part.find_last_not_of(' ');
    parts.push_back(first == std::string::npos ? "" : part.substr(first, last - first + 1));
  }
  if (parts.empty() || parts[0].empty()) Raise(kErrInvalidPropertyValue);
  auto font = std::make_shared<Font>();
  font->SetName(Utf16FromUtf8(parts[0]));
  // The second part is read as the size whatever it holds, so "Arial, bold" fails on the number. A
  // name alone leaves the new font's size as it was.
  if (parts.size() > 1) font->SetSize(ToR8(Variant::Text(parts[1])));
  for (size_t i = 2; i < parts.size(); ++i) {
    const FontFlag* flag = FontFlagNamed(parts[i]);
    if (flag == nullptr) Raise(kErrInvalidPropertyValue);
    ((*font).*flag->set)(true);
  }
  return font;
}

PicturePtr PictureFromFile(const std::filesystem::path& file) {
  std::string content;
  // Every outcome but kRead throws, so the decoder is reached only with the content of a
  // successful read.
  switch (ReadWholeFile(file, kMaxPictureFileBytes, content)) {
    case FileRead::kRead:
      break;
    case FileRead::kTooLarge:
      throw RuntimeError(kErrBadFileFormat, "The picture file " + PathToUtf8(file) +
                                                " is larger than " +
                                                std::to_string(kMaxPictureFileBytes) + " bytes");
    case FileRead::kNotRegular:
      throw RuntimeError(kErrFileAccess, "Cannot read the picture file " + PathToUtf8(file) +
                                             ": it is not a regular file");
    case FileRead::kMissing:
    case FileRead::kUnreadable:
      throw RuntimeError(kErrFileAccess, "Cannot read the picture file " + PathToUtf8(file));
  }
  return DecodePicture(std::vector<uint8_t>(content.begin(), content.end()));
}

std::string PropertyText(const Variant& value, const TypeRef& type, const EnumInfo* values) {
  // The value's own type decides here, while PropertyFromText has only text and must go by the
  // declared type.
  if (value.Type() == VarType::Object) {
    const Dispatch* object = value.Object().get();
    if (const auto* font = dynamic_cast<const Font*>(object)) return FontText(*font);
    if (const auto* picture = dynamic_cast<const Picture*>(object)) {
      return "(picture " + std::to_string(picture->PixelWidth()) + " x " +
             std::to_string(picture->PixelHeight()) + ")";
    }
    return object != nullptr ? "(object)" : "(none)";
  }
  if (type.name == "OLE_COLOR") return ColourText(ToI4(value));
  if (values != nullptr) return EnumText(*values, value);
  return ToUtf8(value);
}

Variant PropertyFromText(std::string_view text, const TypeRef& type, const EnumInfo* values) {
  if (type.type == VarType::Object) {
    // Every object type other than StdFont is read as a picture path. Empty text clears such a
    // property, but raises an error for a font.
    if (type.name == "StdFont") return Variant(DispatchPtr(FontFromText(text)));
    if (text.empty()) return Variant::Nothing();
    return Variant(DispatchPtr(PictureFromFile(PathFromUtf8(text))));
  }
  if (type.name == "OLE_COLOR") return ConvertTo(Variant(ColourFromText(text)), type.type);
  const Variant value = values != nullptr ? EnumFromText(*values, text) : Variant::Text(text);
  return ConvertTo(value, type.type);
}

std::string ShowValue(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty:
      return "Empty";
    case VarType::Missing:
      return "Missing";
    case VarType::Object:
      return value.Object() ? "<" + value.Object()->Interface().name + ">" : "Nothing";
    case VarType::BStr: {
      std::u16string plain;
      std::string shown = "\"";
      // Plain units are gathered and converted a run at a time; flushing before each escape keeps
      // the order of the text.
      auto flush = [&] {
        shown += Utf8FromUtf16(plain);
        plain.clear();
      };
      for (char16_t unit : value.BStr()) {
        const char* escape = unit == u'\r'   ? "\\r"
                             : unit == u'\n' ? "\\n"
                             : unit == u'\t' ? "\\t"
                             : unit == u'\\' ? "\\\\"
                             : unit == u'"'  ? "\\\""
                                             : nullptr;
        const bool hidden = unit < 0x20 || (unit >= 0xD800 && unit <= 0xDFFF);
        if (escape == nullptr && !hidden) {
          plain.push_back(unit);
          continue;
        }
        flush();
        if (escape != nullptr) {
          shown += escape;
        } else {
          // Room for the six characters of an escape and the terminator; a 16-bit unit needs no
          // more than four digits.
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
          shown += buffer;
        }
      }
      flush();
      return shown + "\"";
    }
    default:
      return ToUtf8(value);
  }
}

}  // namespace host
