// Values as text and back: the property panel's text for each kind of property, the words and
// numbers scripts write, how scenario output shows a value, and the errors text that is no value
// raises.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "host/automation/runtime_error.h"
#include "host/form/value_text.h"
#include "host/platform/utf8_path.h"
#include "host/render/bmp_encode.h"
#include "host/render/png_codec.h"
#include "tests/support/system.h"

namespace {

namespace fs = std::filesystem;
using host::TypeRef;
using host::VarType;

// Members 0 and 1 only, so the tables below can use 7 as a number without a name and "Dotted" as a
// name without a number.
const host::EnumInfo kBorderStyle{
    .name = "BorderStyleConst", .guid = {}, .values = {{"None", 0, ""}, {"FixedSingle", 1, ""}}};

const TypeRef kLong{VarType::I4, ""};
const TypeRef kDouble{VarType::R8, ""};
const TypeRef kBoolean{VarType::Bool, ""};
const TypeRef kString{VarType::BStr, ""};
// Same VarType as kLong; the type name alone makes 255 read as "&H000000FF&" here and as "255"
// there.
const TypeRef kColour{VarType::I4, "OLE_COLOR"};
const TypeRef kBorder{VarType::I4, "BorderStyleConst"};
const TypeRef kFont{VarType::Object, "StdFont"};
const TypeRef kPicture{VarType::Object, "StdPicture"};

// Matches on the type's name, so kColour, also a named I4, gets null like the unnamed types. The
// pointer is to a namespace constant and stays valid for the whole run.
const host::EnumInfo* EnumOf(const TypeRef& type) {
  return type.name == kBorderStyle.name ? &kBorderStyle : nullptr;
}

// What the panel shows after setting `text`.
std::string PanelRoundTrip(const TypeRef& type, const std::string& text) {
  // The text is parsed to a value and that value is formatted afresh, so the result is the panel's
  // own spelling, not an echo: "false" comes back as "False".
  return host::PropertyText(host::PropertyFromText(text, type, EnumOf(type)), type, EnumOf(type));
}

// The runtime error `make` raises, or 0.
int32_t ErrorOf(const std::function<void()>& make) {
  // Only host::RuntimeError becomes a number. Any other exception passes through to the test
  // framework, which reports the test as failed.
  try {
    make();
  } catch (const host::RuntimeError& error) {
    return error.Number();
  }
  return 0;
}

TEST(ValueText, PanelTextComesBackAsTheControlShowsIt) {
  struct Case {
    const TypeRef& type;
    const char* text;
    const char* shown;
  };
  // The top bit of &H8000000F& makes it negative as an I4, yet it must come back as the same eight
  // hex digits. An enum number without a member stays a number. Fonts lose stray spaces, get size
  // 8.25 when none is given, and list underline before strikethrough whatever order was typed.
  const Case cases[] = {
      {kLong, "42", "42"},
      {kLong, "&HFF", "255"},
      {kDouble, "2.5", "2.5"},
      {kBoolean, "True", "True"},
      {kBoolean, "false", "False"},
      {kString, "a, \"quoted\" text", "a, \"quoted\" text"},
      {kColour, "&H00FF8000&", "&H00FF8000&"},
      {kColour, "&H8000000F&", "&H8000000F&"},
      {kColour, "255", "&H000000FF&"},
      {kBorder, "fixedsingle", "FixedSingle"},
      {kBorder, "0", "None"},
      {kBorder, "7", "7"},
      {kFont, "DejaVu Sans, 12, bold, ITALIC", "DejaVu Sans, 12, bold, italic"},
      {kFont, "Sans", "Sans, 8.25"},
      {kFont, " Serif ,9.5, strikethrough , underline", "Serif, 9.5, underline, strikethrough"},
      {kPicture, "", "(none)"},
  };
  for (const Case& c : cases) EXPECT_EQ(PanelRoundTrip(c.type, c.text), c.shown) << c.text;
}

TEST(ValueText, TextThatIsNoValueRaisesTheRuntimesErrors) {
  struct Case {
    const TypeRef& type;
    const char* text;
    int32_t error;
  };
  // Fonts fail in two ways: a missing name or an unknown style word is an invalid property value,
  // while a size that is no number is a type mismatch. The picture path is relative, so no file of
  // that name may exist in the working folder.
  const Case cases[] = {
      {kLong, "forty", host::kErrTypeMismatch},
      {kBoolean, "maybe", host::kErrTypeMismatch},
      {kColour, "&HZZ&", host::kErrTypeMismatch},
      {kBorder, "Dotted", host::kErrTypeMismatch},
      {kFont, "", host::kErrInvalidPropertyValue},
      {kFont, ", 10", host::kErrInvalidPropertyValue},
      {kFont, "Sans, 10, heavy", host::kErrInvalidPropertyValue},
      {kFont, "Sans, big", host::kErrTypeMismatch},
      {kPicture, "no such picture.png", host::kErrFileAccess},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ErrorOf([&] { host::PropertyFromText(c.text, c.type, EnumOf(c.type)); }), c.error)
        << c.text;
  }
}

TEST(ValueText, PicturesComeFromPngAndBmpFiles) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() /
                          ("value-text-test-" + std::to_string(testing_support::ProcessId()));
  fs::create_directories(folder);
  const host::Picture two_by_one(2, 1, {0x00FF0000, 0x000000FF});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* shown;
  };
  const Case cases[] = {
      {"two.png", host::EncodePictureAsPng(two_by_one), "(picture 2 x 1)"},
      {"three.bmp", host::EncodeBmp24(3, 2, std::vector<uint32_t>(6, 0x00808080)),
       "(picture 3 x 2)"},
  };
  for (const Case& c : cases) {
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before the next line reads it. Binary mode stops Windows from changing newline
    // bytes inside the image.
    std::ofstream(folder / c.name, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()),
               static_cast<std::streamsize>(c.bytes.size()));
    EXPECT_EQ(PanelRoundTrip(kPicture, host::PathToUtf8(folder / c.name)), c.shown) << c.name;
  }
  std::ofstream(folder / "words.png") << "not a picture";
  // The file exists but holds no image, which must give a different error from the missing file in
  // the table above.
  EXPECT_EQ(ErrorOf([&] { host::PictureFromFile(folder / "words.png"); }), host::kErrBadFileFormat);
  fs::remove_all(folder);
}

TEST(ValueText, ScriptWordsAndNumbers) {
  struct Case {
    const char* text;
    VarType type;
    const char* shown;
  };
  // The type is checked as well as the text. &H8000000F& is 2147483663 unsigned, which wraps to
  // 2147483663 - 4294967296 = -2147483633 as an I4. 3000000000 is above the I4 maximum of
  // 2147483647, so it becomes an R8, and 1e3 is an R8 although it is whole.
  const Case cases[] = {
      {"42", VarType::I4, "42"},
      {"-7", VarType::I4, "-7"},
      {"&HFF&", VarType::I4, "255"},
      {"&H8000000F&", VarType::I4, "-2147483633"},
      {"2.5", VarType::R8, "2.5"},
      {"1e3", VarType::R8, "1000"},
      {"3000000000", VarType::R8, "3e+09"},
  };
  for (const Case& c : cases) {
    const std::optional<host::Variant> number = host::NumberFromText(c.text);
    // ASSERT leaves the test here, because the lines below dereference the optional.
    ASSERT_TRUE(number.has_value()) << c.text;
    EXPECT_EQ(number->Type(), c.type) << c.text;
    EXPECT_EQ(host::ShowValue(*number), c.shown) << c.text;
  }
  EXPECT_FALSE(host::NumberFromText("ten").has_value());
  // An empty optional equals neither true nor false, so these comparisons also prove that the word
  // was recognised.
  EXPECT_EQ(host::BoolFromWord("TRUE"), true);
  EXPECT_EQ(host::BoolFromWord("false"), false);
  EXPECT_FALSE(host::BoolFromWord("yes").has_value());
}

TEST(ValueText, ScenarioOutputShowsEachKind) {
  struct Case {
    host::Variant value;
    const char* shown;
  };
  const Case cases[] = {
      {host::Variant(u"say \"hi\"\\\r\n\t\x01"), "\"say \\\"hi\\\"\\\\\\r\\n\\t\\u0001\""},
      {host::Variant(int32_t{-3}), "-3"},
      {host::Variant(0.25), "0.25"},
      {host::Variant::Bool(true), "True"},
      {host::Variant::Bool(false), "False"},
      {host::Variant(), "Empty"},
      {host::Variant::Missing(), "Missing"},
      {host::Variant::Nothing(), "Nothing"},
      {host::Variant(host::DispatchPtr(host::FontFromText("Sans, 10"))), "<Font>"},
  };
  for (const Case& c : cases) EXPECT_EQ(host::ShowValue(c.value), c.shown) << c.shown;
}

}  // namespace
