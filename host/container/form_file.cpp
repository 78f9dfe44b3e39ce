/*
 * Converts a form between its file and the SavedForm structure, using JSON that keeps its keys in
 * insertion order. On reading, the whole text is parsed first, then each level is checked for its
 * kind before it is used, and a shared FormatError callable turns a bad value into one error
 * naming the file. On writing, the complete JSON tree is built and turned into text before the
 * file is touched, so a value that cannot be saved raises its error while the old file is still
 * intact. ValueToJson and ValueFromJson must stay in step, since one reads what the other writes.
 */
#include "host/container/form_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "host/persist/base64.h"
#include "host/platform/atomic_write.h"
#include "host/platform/utf8_path.h"
#include "host/render/png_codec.h"

namespace host {
namespace {

using json = nlohmann::ordered_json;

// Written to each saved file and compared for equality on reading, so raising it makes
// ReadFormFile refuse files saved under the earlier number unless that check changes too.
constexpr int kFormatVersion = 1;

// Passed down to the helpers so that they can fail without knowing the path. It keeps only a
// reference, so the path must outlive it; ReadFormFile's parameter does.
class FormatError {
 public:
  explicit FormatError(const std::filesystem::path& file) : file_(file) {}
  // Since it never returns, code after a call may rely on the check having passed, and
  // ValueFromJson can end with a call instead of a return.
  [[noreturn]] void operator()(const std::string& detail) const {
    throw RuntimeError(kErrBadFileFormat,
                       "The form file " + PathToUtf8(file_) + " is damaged: " + detail);
  }

 private:
  const std::filesystem::path& file_;
};

json FontToJson(const Font& font) {
  return {{"name", Utf8FromUtf16(font.Name())},
          {"size", font.Size()},
          {"bold", font.Bold()},
          {"italic", font.Italic()},
          {"underline", font.Underline()},
          {"strikethrough", font.Strikethrough()}};
}

// The variant's exact type is not kept: an I2 of 5 is written as 5 and comes back as an I4. Null
// object references, Empty and Missing are all written as null, which reads back as Nothing.
json ValueToJson(const Variant& value) {
  switch (value.Type()) {
    case VarType::I2:
      return value.I2();
    case VarType::I4:
      return value.I4();
    case VarType::R4:
      return value.R4();
    case VarType::R8:
      return value.R8();
    case VarType::Bool:
      return value.BoolValue();
    case VarType::BStr:
      return Utf8FromUtf16(value.BStr());
    case VarType::Object: {
      if (!value.Object()) return nullptr;
      if (auto* font = dynamic_cast<const Font*>(value.Object().get())) {
        // A one-member object tags the value's kind. ValueFromJson recognises the tag by name and
        // by the object having exactly one member.
        return {{"font", FontToJson(*font)}};
      }
      if (auto* picture = dynamic_cast<const Picture*>(value.Object().get())) {
        return {{"picture", {{"png", EncodeBase64(EncodePictureAsPng(*picture))}}}};
      }
      throw RuntimeError(kErrTypeMismatch, "An object of this kind cannot be saved in a form");
    }
    case VarType::Empty:
    case VarType::Missing:
      break;
  }
  return nullptr;
}

// Absent attributes take the defaults given here, so a font of {"bold": true} gets size 8.25 and
// an empty name. An attribute that is present but of the wrong kind is an error, not a default.
Variant FontFromJson(const json& attributes, const FormatError& damaged) {
  if (!attributes.is_object()) damaged("a font is not a set of attributes");
  auto font = std::make_shared<Font>();
  // Both library and runtime errors are turned into the file format error. What a handler throws
  // is not caught by the handler beside it, so the first message survives.
  try {
    font->SetName(Utf16FromUtf8(attributes.value("name", "")));
    font->SetSize(attributes.value("size", 8.25));
    font->SetBold(attributes.value("bold", false));
    font->SetItalic(attributes.value("italic", false));
    font->SetUnderline(attributes.value("underline", false));
    font->SetStrikethrough(attributes.value("strikethrough", false));
  } catch (const json::exception&) {
    damaged("a font attribute has the wrong kind of value");
  } catch (const RuntimeError&) {
    damaged("a font size is out of range");
  }
  return Variant(DispatchPtr(font));
}

Variant ValueFromJson(const json& value, const FormatError& damaged) {
  if (value.is_null()) return Variant::Nothing();
  if (value.is_boolean()) return Variant::Bool(value.get<bool>());
  // This must come before the general number test, which integers would also pass. 40000 becomes
  // an I4, 3000000000 does not fit and becomes a double, and 5.0 was parsed as a floating-point
  // number, so it stays a double.
  if (value.is_number_integer()) {
    auto number = value.get<int64_t>();
    if (number >= INT32_MIN && number <= INT32_MAX) return Variant(static_cast<int32_t>(number));
    return Variant(static_cast<double>(number));
  }
  if (value.is_number()) return Variant(value.get<double>());
  if (value.is_string()) return Variant(Utf16FromUtf8(value.get<std::string>()));
  if (value.is_object() && value.size() == 1 && value.contains("font")) {
    return FontFromJson(value["font"], damaged);
  }
  if (value.is_object() && value.size() == 1 && value.contains("picture")) {
    const json& picture = value["picture"];
    if (!picture.is_object() || !picture.contains("png") || !picture["png"].is_string()) {
      damaged("a picture has no PNG data");
    }
    // The two failures are reported apart: text that is not base64 gives no bytes, while bytes
    // that are not a readable picture raise an error whose description is carried into the
    // message.
    auto bytes = DecodeBase64(picture["png"].get<std::string>());
    if (!bytes) damaged("a picture's data is not base64");
    try {
      return Variant(DispatchPtr(DecodePicture(*bytes)));
    } catch (const RuntimeError& error) {
      damaged("a picture cannot be read: " + error.Description());
    }
  }
  damaged("a property has a value of an unknown kind");
}

// A missing key reads as 0, but a key that is present must hold a number. Both ends of the range
// are allowed: 1e8 passes and 100000001 is refused, which also keeps the narrowing to float within
// its range.
float Twips(const json& control, const char* key, const FormatError& damaged) {
  auto found = control.find(key);
  if (found == control.end()) return 0;
  if (!found->is_number()) damaged(std::string("'") + key + "' is not a number");
  double value = found->get<double>();
  if (!std::isfinite(value) || std::fabs(value) > 1e8)
    damaged(std::string("'") + key + "' is out of range");
  return static_cast<float>(value);
}

// The member `key` of `object`, or `fallback` when there is none. Nothing is copied: a copy of a
// deeply nested value would recurse as deep as the value.
const json& MemberOr(const json& object, const char* key, const json& fallback) {
  auto found = object.find(key);
  return found == object.end() ? fallback : *found;
}

}  // namespace

SavedForm ReadFormFile(const std::filesystem::path& file) {
  FormatError damaged(file);
  std::ifstream in(file, std::ios::binary);
  if (!in) throw RuntimeError(kErrFileAccess, "Cannot read the form file " + PathToUtf8(file));
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions switched off, a syntax error yields a discarded value instead of a throw, so
  // broken text and a valid non-object such as [1] end in the same error.
  json content = json::parse(text.str(), nullptr, false);
  if (content.is_discarded() || !content.is_object()) damaged("it is not a JSON object");
  // MemberOr hands these back by reference, so they have to outlive the references taken below; a
  // temporary passed as the fallback would dangle.
  static const json kNothing;
  static const json kNoObject = json::object();
  static const json kNoList = json::array();
  const json& format = MemberOr(content, "format", kNothing);
  // The number must be an integer: 1 is accepted, while 1.0, "1" and a missing member are refused.
  if (!format.is_number_integer() || format.get<int64_t>() != kFormatVersion) {
    damaged("it is not a form of this version");
  }

  SavedForm form;
  // A missing section counts as empty, so a file holding only the format number gives a form of
  // size 0 by 0 with no controls. A section of the wrong kind is still an error.
  const json& settings = MemberOr(content, "form", kNoObject);
  if (!settings.is_object()) damaged("'form' is not an object");
  form.width = Twips(settings, "width", damaged);
  form.height = Twips(settings, "height", damaged);
  const json& controls = MemberOr(content, "controls", kNoList);
  if (!controls.is_array()) damaged("'controls' is not a list");
  for (const json& entry : controls) {
    if (!entry.is_object()) damaged("a control entry is not an object");
    SavedControl control;
    // The presence tests come first because indexing a constant JSON object with a missing key is
    // not allowed.
    if (!entry.contains("name") || !entry["name"].is_string() || !entry.contains("progId") ||
        !entry["progId"].is_string()) {
      damaged("a control has no name or programmatic id");
    }
    control.name = entry["name"].get<std::string>();
    control.prog_id = entry["progId"].get<std::string>();
    control.left = Twips(entry, "left", damaged);
    control.top = Twips(entry, "top", damaged);
    control.width = Twips(entry, "width", damaged);
    control.height = Twips(entry, "height", damaged);
    const json& properties = MemberOr(entry, "properties", kNoObject);
    if (!properties.is_object())
      damaged("the properties of " + control.name + " are not an object");
    for (auto it = properties.begin(); it != properties.end(); ++it) {
      // Put stores the value even if it equals a control's default, as the defaults are not known
      // here.
      control.properties.Put(it.key(), ValueFromJson(it.value(), damaged));
    }
    form.controls.push_back(std::move(control));
  }
  return form;
}

void WriteFormFile(const std::filesystem::path& file, const SavedForm& form) {
  json controls = json::array();
  for (const SavedControl& control : form.controls) {
    json properties = json::object();
    for (const std::string& key : control.properties.Keys()) {
      // At makes a deferred value if it has not been read yet, so saving can raise the error of
      // its maker. Following Keys keeps the bag's order in the file.
      properties[key] = ValueToJson(control.properties.At(key));
    }
    controls.push_back({{"name", control.name},
                        {"progId", control.prog_id},
                        {"left", control.left},
                        {"top", control.top},
                        {"width", control.width},
                        {"height", control.height},
                        {"properties", properties}});
  }
  json content = {{"format", kFormatVersion},
                  {"form", {{"width", form.width}, {"height", form.height}}},
                  {"controls", controls}};
  // Indents by two spaces and leaves non-ASCII text as UTF-8. Bytes that are not valid UTF-8
  // become the replacement character, where the library's default would throw and stop the save.
  WriteFileAtomically(file, content.dump(2, ' ', false, json::error_handler_t::replace) + "\n",
                      "form");
}

}  // namespace host
