/*
 * Turns a form file, which is JSON, into a SavedForm and back. Reading limits the file's size and
 * nesting before it parses, then checks the version, the number of controls, their names, places
 * and property values, and reports damage through FormatError. A picture is not decoded while
 * reading: its bytes wait in the property bag until a control asks for it, and all pictures of one
 * file draw on a shared pixel budget. Writing applies the same extent, pixel and size limits, and
 * builds the full text before it touches the file.
 */
#include "host/form/form_file.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/container/extent_rule.h"
#include "host/elements/font.h"
#include "host/elements/picture.h"
#include "host/form/form_limits.h"
#include "host/form/value_text.h"
#include "host/persist/base64.h"
#include "host/persist/json_text.h"
#include "host/platform/atomic_write.h"
#include "host/platform/regular_file.h"
#include "host/platform/utf8_path.h"
#include "host/render/png_codec.h"

namespace host {
namespace {

// Written in order; read into sorted objects, whose members are found and added in logarithmic
// time (an ordered object looks each new key up among all the others).
using json = nlohmann::ordered_json;
using read_json = nlohmann::json;

// ReadFormFile accepts this number alone, so raising it shuts out files written with the present
// one.
constexpr int kFormatVersion = 1;

// Calling one throws and does not return. The checks below rely on that: they go on to use a value
// right after the call that would have refused it.
class FormatError {
 public:
  explicit FormatError(const std::filesystem::path& file) : file_(file) {}
  [[noreturn]] void operator()(const std::string& detail) const {
    throw RuntimeError(kErrBadFileFormat,
                       "The form file " + PathToUtf8(file_) + " is damaged: " + detail);
  }

 private:
  // A reference, so the path must outlive this object. DecodeSaved, which can run after
  // ReadFormFile has returned, makes its own from the path in the pool.
  const std::filesystem::path& file_;
};

json FontToJson(const Font& font) {
  json attributes = {{"name", Utf8FromUtf16(font.Name())}, {"size", font.Size()}};
  // The reader walks the same table, so a flag added to it is both saved and read back without a
  // change here.
  for (const FontFlag& flag : FontFlags()) attributes[flag.name] = (font.*flag.get)();
  return attributes;
}

// The exact numeric type is not recorded. An I2 of 5 is written as 5 and comes back as an I4, and
// an R4 comes back as a double.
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
        // The single member "font", like "picture" below, is the mark by which PutValue tells the
        // two kinds of object apart.
        return {{"font", FontToJson(*font)}};
      }
      if (auto* picture = dynamic_cast<const Picture*>(value.Object().get())) {
        return {{"picture", {{"png", EncodeBase64(EncodePictureAsPng(*picture))}}}};
      }
      throw RuntimeError(kErrTypeMismatch, "An object of this kind cannot be saved in a form");
    }
    // Both are written as null, as an empty object reference is, and all three come back as
    // Nothing.
    case VarType::Empty:
    case VarType::Missing:
      break;
  }
  return nullptr;
}

// An attribute that is absent takes a default: an empty name, the size of a new Font, and false
// for each flag. Attributes with other names are ignored.
Variant FontFromJson(const read_json& attributes, const FormatError& damaged) {
  if (!attributes.is_object()) damaged("a font is not a set of attributes");
  auto font = std::make_shared<Font>();
  try {
    // value() uses its fallback only for a missing key; a value of the wrong kind throws, which
    // the first handler turns into a damaged file error.
    font->SetName(Utf16FromUtf8(attributes.value("name", "")));
    font->SetSize(attributes.value("size", font->Size()));
    for (const FontFlag& flag : FontFlags()) {
      ((*font).*flag.set)(attributes.value(flag.name, false));
    }
  } catch (const read_json::exception&) {
    damaged("a font attribute has the wrong kind of value");
  } catch (const RuntimeError& error) {
    damaged(error.Number() == kErrInvalidPropertyValue ? "a font name holds a NUL character"
                                                       : "a font size is out of range");
  }
  return Variant(DispatchPtr(font));
}

// Every picture of one form file: what may still be decoded of them, and the file to name.
struct PicturePool {
  // A copy of the path, because pictures may be decoded after the caller's path is gone.
  std::filesystem::path file;
  // Counts down as pictures are decoded. One that is never read costs nothing.
  int64_t pixels_left = kMaxFormPicturePixels;
};

// One picture of a form file, decoded the first time a control reads it.
struct SavedPicture {
  std::vector<uint8_t> bytes;
  // Null until the first successful read; later reads return this same picture.
  PicturePtr decoded;
};

Variant DecodeSaved(PicturePool& pool, SavedPicture& picture, const std::string& key) {
  if (!picture.decoded) {
    FormatError damaged(pool.file);
    int64_t width = 0;
    int64_t height = 0;
    // The header says how large the picture would be before any of it is decoded.
    if (PeekImageSize(picture.bytes, width, height) && width > 0 && height > 0 &&
        width <= Canvas::kMaxSide && height <= Canvas::kMaxSide &&
        width * height > pool.pixels_left) {
      // Only a readable header with sides in range is judged here; anything else goes on to the
      // decoder. The sides are tested before they are multiplied, which keeps the product small.
      // With 1000 pixels left, a picture of 40 by 30 needs 1200 and is refused undecoded.
      damaged("the picture of '" + key + "' would take the form's pictures past " +
              std::to_string(kMaxFormPicturePixels) + " pixels");
    }
    PicturePtr decoded;
    try {
      decoded = DecodePicture(picture.bytes);
    } catch (const RuntimeError& error) {
      // The decoder knows neither the file nor the property, so its error is raised again with
      // both named.
      damaged("the picture of '" + key + "' cannot be read: " + error.Description());
    }
    // Counted again from the decoded picture, since a header that could not be read skipped the
    // first test. One factor is widened first so that the product is computed in 64 bits.
    int64_t pixels = int64_t{decoded->PixelWidth()} * decoded->PixelHeight();
    if (pixels > pool.pixels_left) {
      damaged("the picture of '" + key + "' would take the form's pictures past " +
              std::to_string(kMaxFormPicturePixels) + " pixels");
    }
    // Charged only once decoding has succeeded, so a failed read leaves the budget as it was.
    pool.pixels_left -= pixels;
    picture.decoded = std::move(decoded);
    picture.bytes = {};
  }
  return Variant(DispatchPtr(picture.decoded));
}

// Puts the value of `key` into `bag`: at once, or, for a picture, when a control reads it.
void PutValue(PropertyBag& bag, const std::string& key, const read_json& value,
              const std::shared_ptr<PicturePool>& pool, const FormatError& damaged) {
  if (value.is_null()) return bag.Put(key, Variant::Nothing());
  if (value.is_boolean()) return bag.Put(key, Variant::Bool(value.get<bool>()));
  // Must come before the signed test, which also accepts unsigned numbers: a value above the
  // int64_t range would be misread there. 2147483647 stays a 32-bit integer, and 2147483648
  // becomes a double.
  if (value.is_number_unsigned()) {
    auto number = value.get<uint64_t>();
    if (number <= INT32_MAX) return bag.Put(key, Variant(static_cast<int32_t>(number)));
    return bag.Put(key, Variant(static_cast<double>(number)));
  }
  // Negative numbers arrive here: -2147483648 still fits in 32 bits, and -2147483649 becomes a
  // double.
  if (value.is_number_integer()) {
    auto number = value.get<int64_t>();
    if (number >= INT32_MIN && number <= INT32_MAX) {
      return bag.Put(key, Variant(static_cast<int32_t>(number)));
    }
    return bag.Put(key, Variant(static_cast<double>(number)));
  }
  if (value.is_number()) return bag.Put(key, Variant(value.get<double>()));
  if (value.is_string())
    return bag.Put(key, Variant(Utf16FromUtf8(value.get_ref<const std::string&>())));
  // Exactly one member is required, so an object with "font" and anything else beside it is
  // refused as an unknown kind.
  if (value.is_object() && value.size() == 1 && value.contains("font")) {
    return bag.Put(key, FontFromJson(value["font"], damaged));
  }
  if (value.is_object() && value.size() == 1 && value.contains("picture")) {
    const read_json& picture = value["picture"];
    if (!picture.is_object() || !picture.contains("png") || !picture["png"].is_string()) {
      damaged("a picture has no PNG data");
    }
    // Base64 is decoded at once, so bad text fails the reading of the file, while bad image data
    // shows only when a control reads the picture.
    auto bytes = DecodeBase64(picture["png"].get_ref<const std::string&>());
    if (!bytes) damaged("a picture's data is not base64");
    auto saved = std::make_shared<SavedPicture>();
    saved->bytes = std::move(*bytes);
    // The function shares ownership of the pool and the picture, which keeps both alive after
    // reading ends. Copies of it share one SavedPicture, so its pixels are charged once however
    // many copies are read.
    return bag.PutDeferred(key, [pool, saved, key] { return DecodeSaved(*pool, *saved, key); });
  }
  damaged("a property has a value of an unknown kind");
}

float Twips(const read_json& control, const char* key, ExtentPart part,
            const FormatError& damaged) {
  auto found = control.find(key);
  // A missing member counts as 0 and is not damage.
  if (found == control.end()) return 0;
  if (!found->is_number()) damaged(std::string("'") + key + "' is not a number");
  // The rule every setter keeps: what it refuses was never saved.
  double value = found->get<double>();
  // The rule sees the number as the file gives it, before it is narrowed to a float.
  if (const char* problem = ExtentProblem(value, part)) {
    damaged(std::string("'") + key + "' is " + problem);
  }
  return static_cast<float>(value);
}

// The member `key` of `object`, or `fallback` when there is none. Nothing is copied.
const read_json& MemberOr(const read_json& object, const char* key, const read_json& fallback) {
  auto found = object.find(key);
  // The result may refer to `fallback` itself, so a temporary must not be passed for it.
  return found == object.end() ? fallback : *found;
}

}  // namespace

// A file that cannot be read raises the file access error, and one with bad content raises the bad
// format error. Damage inside a picture surfaces later, when the picture is first read.
SavedForm ReadFormFile(const std::filesystem::path& file) {
  FormatError damaged(file);
  std::string text;
  switch (ReadWholeFile(file, kMaxFormFileBytes, text)) {
    case FileRead::kRead:
      break;
    case FileRead::kTooLarge:
      // Throws, so control does not run on into the next case.
      damaged("it is larger than " + std::to_string(kMaxFormFileBytes) + " bytes");
    case FileRead::kNotRegular:
      throw RuntimeError(kErrFileAccess, "Cannot read the form file " + PathToUtf8(file) +
                                             ": it is not a regular file");
    case FileRead::kMissing:
    case FileRead::kUnreadable:
      throw RuntimeError(kErrFileAccess, "Cannot read the form file " + PathToUtf8(file));
  }
  // Depth is checked before parsing: nothing after it recurses deeper than kMaxJsonDepth.
  std::string nesting = NestingProblem(text);
  if (!nesting.empty()) damaged(nesting);
  // With exceptions turned off, a syntax error gives a discarded value, which the check below
  // reports as damage.
  read_json content = read_json::parse(text, nullptr, false);
  text = {};
  if (content.is_discarded() || !content.is_object()) damaged("it is not a JSON object");
  // Static, because MemberOr returns references to them. kNothing is null and fails each type
  // test, so a required member that is missing gets the same error as one of the wrong kind.
  static const read_json kNothing;
  static const read_json kNoObject = read_json::object();
  static const read_json kNoList = read_json::array();
  const read_json& format = MemberOr(content, "format", kNothing);
  // The type is tested first because get() throws on a value that is not a number. A version
  // written as 1.0 is a floating-point number and is refused too.
  if (!format.is_number_integer() || format.get<int64_t>() != kFormatVersion) {
    damaged("it is not a form of this version");
  }

  SavedForm form;
  // Shared, since the deferred pictures go on using it after this function returns.
  auto pool = std::make_shared<PicturePool>();
  pool->file = file;
  const read_json& settings = MemberOr(content, "form", kNoObject);
  if (!settings.is_object()) damaged("'form' is not an object");
  form.width = Twips(settings, "width", ExtentPart::kSize, damaged);
  form.height = Twips(settings, "height", ExtentPart::kSize, damaged);
  const read_json& controls = MemberOr(content, "controls", kNoList);
  if (!controls.is_array()) damaged("'controls' is not a list");
  // Checked before memory is reserved for the list.
  if (controls.size() > kMaxFormControls) {
    damaged("it has more than " + std::to_string(kMaxFormControls) + " controls");
  }
  form.controls.reserve(controls.size());
  for (const read_json& entry : controls) {
    if (!entry.is_object()) damaged("a control entry is not an object");
    // Two controls with the same name pass here; Form::Create refuses the second when the form is
    // loaded.
    SavedControl control;
    const read_json& name = MemberOr(entry, "name", kNothing);
    const read_json& prog_id = MemberOr(entry, "progId", kNothing);
    if (!name.is_string() || !prog_id.is_string()) {
      damaged("a control has no name or programmatic id");
    }
    control.name = name.get<std::string>();
    if (control.name.find('\0') != std::string::npos) {
      damaged("a control's name holds a NUL character");
    }
    control.prog_id = prog_id.get<std::string>();
    control.left = Twips(entry, "left", ExtentPart::kEdge, damaged);
    control.top = Twips(entry, "top", ExtentPart::kEdge, damaged);
    control.width = Twips(entry, "width", ExtentPart::kSize, damaged);
    control.height = Twips(entry, "height", ExtentPart::kSize, damaged);
    const read_json& properties = MemberOr(entry, "properties", kNoObject);
    if (!properties.is_object())
      damaged("the properties of " + control.name + " are not an object");
    for (auto it = properties.begin(); it != properties.end(); ++it) {
      PutValue(control.properties, it.key(), it.value(), pool, damaged);
    }
    form.controls.push_back(std::move(control));
  }
  return form;
}

// Every check and the whole conversion come before the write, so a refused form leaves a file
// already at that path untouched.
void WriteFormFile(const std::filesystem::path& file, const SavedForm& form) {
  auto refuse = [&](const std::string& why) {
    throw RuntimeError(kErrFileAccess, "Cannot write the form file " + file.string() + ": " + why);
  };
  int64_t picture_pixels = 0;
  json controls = json::array();
  for (const SavedControl& control : form.controls) {
    // Places and sizes kept to the rule when they were set; a form built by hand may not have.
    for (auto [value, part] : {std::pair{control.left, ExtentPart::kEdge},
                               {control.top, ExtentPart::kEdge},
                               {control.width, ExtentPart::kSize},
                               {control.height, ExtentPart::kSize}}) {
      if (const char* problem = ExtentProblem(value, part)) {
        refuse("the place or size of " + control.name + " is " + problem);
      }
    }
    json properties = json::object();
    for (const std::string& key : control.properties.Keys()) {
      const Variant& value = control.properties.At(key);
      if (value.Type() == VarType::Object) {
        // The cast gives null for an empty reference as well, which then counts no pixels.
        if (auto* picture = dynamic_cast<const Picture*>(value.Object().get())) {
          // Counted before the picture is encoded, so the one that passes the limit is not encoded
          // at all. A picture held by two properties counts twice, as it does when the file is
          // read back.
          picture_pixels += int64_t{picture->PixelWidth()} * picture->PixelHeight();
          if (picture_pixels > kMaxFormPicturePixels) {
            refuse("its pictures have more than " + std::to_string(kMaxFormPicturePixels) +
                   " pixels together");
          }
        }
      }
      properties[key] = ValueToJson(value);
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
  // Bytes that are not valid UTF-8 are written as the replacement character; with the default
  // handler they would make dump throw.
  std::string text = content.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
  // Measured on the final text, line end included, against the limit ReadFormFile uses, so a form
  // is not saved at a size that could not be opened again.
  if (text.size() > kMaxFormFileBytes) {
    refuse("it would be larger than " + std::to_string(kMaxFormFileBytes) + " bytes");
  }
  WriteFileAtomically(file, text, "form");
}

}  // namespace host
