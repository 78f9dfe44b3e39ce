#pragma once
// Values as text and back, one set of rules for the designer's property panel, the scenario
// scripts and form files: numbers and Booleans as the runtime reads and writes them, colours as
// &H00BBGGRR& (system colours &H80000000& and up), enum values by name, fonts as "Name, size[,
// bold][, italic][, underline][, strikethrough]", pictures from PNG or BMP files.

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "host/automation/type_info.h"
#include "host/automation/variant.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"

namespace host {

// A number: a 32-bit integer when written without a fraction or exponent (or as &H / &O) and
// within range, else a double. Nothing when the runtime would not read it as a number.
std::optional<Variant> NumberFromText(std::string_view text);
// True or False in any case; nothing for any other word.
std::optional<bool> BoolFromWord(std::string_view word);

// A colour as eight hex digits, "&H8000000F&" for a system colour.
std::string ColourText(int32_t colour);
// As the runtime reads a number: "&H00FF0000&", "255"; anything else is a type mismatch (13).
int32_t ColourFromText(std::string_view text);

// The enum of `type_name` in `library`, or null.
const EnumInfo* EnumNamed(const TypeLibraryInfo& library, const std::string& type_name);
// The name of `value` among `values`, or the number as the runtime writes it.
std::string EnumText(const EnumInfo& values, const Variant& value);
// The value of the name `text` (in any case), or the text itself when no value has that name.
Variant EnumFromText(const EnumInfo& values, std::string_view text);

// A font's style switches by name, in the order they are written.
struct FontFlag {
  const char* name;
  bool (Font::*get)() const;
  void (Font::*set)(bool);
};
std::span<const FontFlag> FontFlags();
std::string FontText(const Font& font);
// Raises the invalid property value error (380) for an empty name or an unknown switch, a type
// mismatch (13) for a size that is not a number.
FontPtr FontFromText(std::string_view text);

// The largest picture file read: the largest picture (Canvas::kMaxPixels) at four bytes a pixel
// uncompressed, with room for its headers.
constexpr size_t kMaxPictureFileBytes = (size_t{256} << 20) + (size_t{64} << 10);

// Raises the file access error (75) for a file that cannot be read or is not a regular file, the
// bad file format error (321) for one that is not a PNG or BMP picture or is larger than
// kMaxPictureFileBytes, refused before it is read.
PicturePtr PictureFromFile(const std::filesystem::path& file);

// A property's value as the property panel shows it: texts and numbers as they are, colours
// and enum values as above, fonts by their text, "(picture W x H)", "(object)" or "(none)".
std::string PropertyText(const Variant& value, const TypeRef& type, const EnumInfo* values);
// The value the panel sets from `text`: a font from its text, a picture from the file named
// (no picture for empty text), an enum value by name, anything else through the runtime's
// conversion to the property's type.
Variant PropertyFromText(std::string_view text, const TypeRef& type, const EnumInfo* values);

// A value as scenario output shows it: texts in double quotes with \r \n \t \\ \" and \uXXXX
// escapes; numbers and Booleans as the runtime writes them; Nothing or <ObjectKind> for
// objects; Empty and Missing by name.
std::string ShowValue(const Variant& value);

}  // namespace host
