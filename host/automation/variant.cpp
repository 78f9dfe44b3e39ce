/*
 * Holds the parts of the automation value that deal with type names and with text. Text arrives as
 * UTF-8 and is stored as UTF-16, either in a new value or in the string a value already has.
 */
#include "host/automation/variant.h"

#include "host/automation/text.h"

namespace host {

const char* VarTypeName(VarType type) {
  switch (type) {
    case VarType::Empty:
      return "Empty";
    case VarType::Missing:
      return "Missing";
    case VarType::I2:
      return "Integer";
    case VarType::I4:
      return "Long";
    case VarType::R4:
      return "Single";
    case VarType::R8:
      return "Double";
    case VarType::Bool:
      return "Boolean";
    case VarType::BStr:
      return "String";
    case VarType::Object:
      return "Object";
  }
  // Reached only by a number outside the enum.
  return "?";
}

Variant Variant::Text(std::string_view utf8) {
  return Variant(Utf16FromUtf8(utf8));
}

void Variant::AssignText(std::string_view utf8) {
  AssignUtf16FromUtf8(utf8, TextStorage());
}

// A value of another type is dropped for an empty string, but an existing text is returned with
// its old contents, which the caller must overwrite.
std::u16string& Variant::TextStorage() {
  if (Type() != VarType::BStr) value_.emplace<std::u16string>();
  return std::get<std::u16string>(value_);
}

}  // namespace host
