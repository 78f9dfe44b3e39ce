/*
 * Pins the exact results of value conversions, half-even rounding, checked 32-bit arithmetic,
 * UTF-8 and UTF-16 text handling and the text form of GUIDs, mostly through tables of labelled
 * cases. For conversions and arithmetic, an Outcome holds either the value or the number of the
 * error raised, so successes and failures share one expected column. Attempt runs a call and turns
 * a RuntimeError into such an outcome, CheckTable does this for the rows of a conversion table,
 * and Describe words the outcomes for failure messages. The tests share these helpers and
 * constants but no changing state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "host/automation/checked_math.h"
#include "host/automation/conversions.h"
#include "host/automation/dispatch.h"
#include "host/automation/guid.h"
#include "host/automation/rounding.h"
#include "host/automation/runtime_error.h"
#include "host/automation/text.h"
#include "host/automation/variant.h"

namespace {

using host::Variant;

// The runtime error a conversion raised.
struct Raised {
  int32_t number;
  // Comparing two Outcomes compares the alternatives they hold, so std::variant needs equality on
  // this type too.
  bool operator==(const Raised&) const = default;
};

// What a conversion gave: a value or an error.
template <class T>
using Outcome = std::variant<T, Raised>;

// Only a RuntimeError becomes an outcome; another exception passes through and fails the test.
// Callers name T explicitly, since it cannot be deduced from a lambda passed as a std::function.
template <class T>
Outcome<T> Attempt(const std::function<T()>& convert) {
  try {
    return convert();
  } catch (const host::RuntimeError& error) {
    return Raised{error.Number()};
  }
}

// Index 1 is the error because Raised comes second in Outcome; swapping the two there would break
// this test and the std::get calls.
template <class T>
std::string Describe(const Outcome<T>& outcome) {
  if (outcome.index() == 1) return "error " + std::to_string(std::get<1>(outcome).number);
  // The choice has to be made at compile time, because Utf8FromUtf16 would not compile for the
  // numeric types. UTF-16 text is shown as UTF-8 so that a failure message stays readable.
  if constexpr (std::is_same_v<T, std::u16string>) {
    return "\"" + host::Utf8FromUtf16(std::get<0>(outcome)) + "\"";
  } else {
    return testing::PrintToString(std::get<0>(outcome));
  }
}

template <class T>
struct Case {
  const char* label;
  Variant input;
  // The variant converts from either side, so a row can end in a plain value such as 42 or in
  // kMismatch.
  Outcome<T> expected;
};

template <class T>
void CheckTable(const std::vector<Case<T>>& cases, T (*convert)(const Variant&)) {
  for (const auto& c : cases) {
    Outcome<T> actual = Attempt<T>([&] { return convert(c.input); });
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the label tells
    // which row failed.
    EXPECT_EQ(actual, c.expected) << c.label << ": got " << Describe(actual) << ", expected "
                                  << Describe(c.expected);
  }
}

Variant Text(const char* utf8) {
  return Variant::Text(utf8);
}

// An object with no members at all, so no default value either.
class Bare : public host::Dispatch {
 public:
  const host::InterfaceInfo& Interface() const override { return interface_; }
  Variant Invoke(host::DispId, host::InvokeKind, std::span<Variant>) override {
    host::Raise(host::kErrNoSuchMember);
  }

 private:
  host::InterfaceInfo interface_;
};

// With no default value to fall back on, this object must end in a type mismatch in each
// conversion tested here.
Variant AnObject() {
  return Variant(std::make_shared<Bare>());
}

// Expected where the input has no reading as the target type, such as "abc" as a number.
constexpr Raised kMismatch{host::kErrTypeMismatch};
// Expected where the input does read as a number but that number does not fit the target, such as
// 40000 as an I2.
constexpr Raised kOverflow{host::kErrOverflow};

// Hex text takes its width from its digits: "&HFFFF" is a 16-bit pattern and gives -1, while a
// trailing & makes it 32 bits and gives 65535. Fractions round half to even before the range
// check, so 2147483647.5 becomes 2147483648 and overflows, while -2147483648.5 becomes the
// smallest I4 and fits. Empty converts to 0, but Missing and empty text are mismatches.
TEST(Conversions, ToI4) {
  CheckTable<int32_t>(
      {
          {"decimal text", Text("42"), 42},
          {"negative text", Text("-17"), -17},
          {"text with spaces", Text("  123 "), 123},
          {"text with a fraction", Text("2.5"), 2},
          {"&H eight digits", Text("&H8000000F"), static_cast<int32_t>(0x8000000Fu)},
          {"&H four digits read as 16 bits", Text("&HFFFF"), -1},
          {"&H with trailing & read as 32 bits", Text("&HFFFF&"), 65535},
          {"&O", Text("&O17"), 15},
          {"lower case &h", Text("&hff"), 255},
          {"letters", Text("abc"), kMismatch},
          {"empty text", Text(""), kMismatch},
          {"spaces only", Text("   "), kMismatch},
          {"number then letters", Text("12abc"), kMismatch},
          {"exponent too large", Text("1e10"), kOverflow},
          {"more than 32 bits of hex", Text("&H100000000"), kOverflow},
          {"True text", Text("True"), -1},
          {"false text", Text("false"), 0},
          {"R8 2.5 to even", Variant(2.5), 2},
          {"R8 3.5 to even", Variant(3.5), 4},
          {"R8 -2.5 to even", Variant(-2.5), -2},
          {"R8 -3.5 to even", Variant(-3.5), -4},
          {"R8 largest", Variant(2147483647.0), 2147483647},
          {"R8 rounds past the top", Variant(2147483647.5), kOverflow},
          {"R8 smallest, tie to even", Variant(-2147483648.5), std::numeric_limits<int32_t>::min()},
          {"R8 NaN", Variant(std::nan("")), kOverflow},
          {"R4", Variant(1.5f), 2},
          {"I2", Variant(int16_t{-300}), -300},
          {"Bool true", Variant::Bool(true), -1},
          {"Bool false", Variant::Bool(false), 0},
          {"Empty", Variant(), 0},
          {"Missing", Variant::Missing(), kMismatch},
          {"object", AnObject(), kMismatch},
          {"no object", Variant::Nothing(), kMismatch},
      },
      &host::ToI4);
}

TEST(Conversions, ToI2) {
  CheckTable<int16_t>(
      {
          {"decimal text", Text(" -32768 "), int16_t{-32768}},
          {"&HFFFF", Text("&HFFFF"), int16_t{-1}},
          {"&H8000", Text("&H8000"), std::numeric_limits<int16_t>::min()},
          {"&HFFFF& is 65535", Text("&HFFFF&"), kOverflow},
          {"text past the top", Text("32768"), kOverflow},
          {"32767.5 rounds to 32768", Variant(32767.5), kOverflow},
          {"32766.5 to even", Variant(32766.5), int16_t{32766}},
          {"-32768.5 to even", Variant(-32768.5), std::numeric_limits<int16_t>::min()},
          {"I4 in range", Variant(int32_t{1234}), int16_t{1234}},
          {"I4 out of range", Variant(int32_t{40000}), kOverflow},
          {"Bool true", Variant::Bool(true), int16_t{-1}},
          {"Empty", Variant(), int16_t{0}},
          {"letters", Text("abc"), kMismatch},
          {"object", AnObject(), kMismatch},
      },
      &host::ToI2);
}

// Numbers are tested against zero without rounding, so 0.4 and "0.25" are True although both would
// round to 0. The words True and False are matched without regard to case or surrounding spaces,
// and other words are a mismatch rather than False.
TEST(Conversions, ToBool) {
  CheckTable<bool>(
      {
          {"True text", Text("True"), true},
          {"false text", Text("false"), false},
          {"TRUE with spaces", Text("  TRUE "), true},
          {"zero text", Text("0"), false},
          {"number text", Text("-1"), true},
          {"fraction text", Text("0.25"), true},
          {"I4 zero", Variant(int32_t{0}), false},
          {"I2 nonzero", Variant(int16_t{7}), true},
          {"R8 small fraction", Variant(0.4), true},
          {"Empty", Variant(), false},
          {"Yes is not a Boolean", Text("Yes"), kMismatch},
          {"empty text", Text(""), kMismatch},
          {"object", AnObject(), kMismatch},
      },
      &host::ToBool);
}

// Results are compared exactly, so "-1.5E-3" has to parse to the same double as the literal
// -0.0015. Hex text keeps the width rule of the integer conversions. Exponents beyond a double's
// range raise no error: 1e-400 gives 0 and -1e400 is expected as -1e300.
TEST(Conversions, ToR8) {
  CheckTable<double>(
      {
          {"decimal text", Text(" 2.5 "), 2.5},
          {"exponent", Text("1e10"), 1e10},
          {"signed exponent", Text("-1.5E-3"), -0.0015},
          {"leading plus", Text("+7"), 7.0},
          {"&HFFFF", Text("&HFFFF"), -1.0},
          {"&HFFFF&", Text("&HFFFF&"), 65535.0},
          {"I4", Variant(int32_t{-9}), -9.0},
          {"Bool true", Variant::Bool(true), -1.0},
          {"Empty", Variant(), 0.0},
          {"letters", Text("abc"), kMismatch},
          {"empty text", Text(""), kMismatch},
          {"two points", Text("1.2.3"), kMismatch},
          {"two signs", Text("+-5"), kMismatch},
          {"too small is zero", Text("1e-400"), 0.0},
          {"too large keeps its sign", Text("-1e400"), -1e300},
          {"object", AnObject(), kMismatch},
      },
      &host::ToR8);
}

// Text passes through unit for unit, keeping its spaces and even a lone surrogate, since no change
// of encoding takes place. A whole double prints without a decimal part, so 3.0 gives "3". Empty
// becomes empty text, but Missing is a mismatch.
TEST(Conversions, ToText) {
  CheckTable<std::u16string>(
      {
          {"text as it is", Variant(std::u16string(u" 字 ")), std::u16string(u" 字 ")},
          {"lone surrogate kept", Variant(std::u16string(1, 0xD800)), std::u16string(1, 0xD800)},
          {"I4", Variant(int32_t{-2147483647 - 1}), std::u16string(u"-2147483648")},
          {"I2", Variant(int16_t{42}), std::u16string(u"42")},
          {"R8", Variant(2.5), std::u16string(u"2.5")},
          {"R8 whole", Variant(3.0), std::u16string(u"3")},
          {"Bool true", Variant::Bool(true), std::u16string(u"True")},
          {"Bool false", Variant::Bool(false), std::u16string(u"False")},
          {"Empty", Variant(), std::u16string()},
          {"Missing", Variant::Missing(), kMismatch},
          {"object", AnObject(), kMismatch},
      },
      &host::ToText);
}

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. The value just below one half
// catches rounding by adding 0.5 and taking the floor: that sum itself rounds up to 1.0 and would
// give 1 instead of 0. EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign of a zero result is not
// checked.
TEST(Rounding, HalfEven) {
  const struct {
    double value;
    double expected;
  } cases[] = {
      {0.5, 0.0},
      {1.5, 2.0},
      {2.5, 2.0},
      {3.5, 4.0},
      {-0.5, 0.0},
      {-1.5, -2.0},
      {-2.5, -2.0},
      {2.4, 2.0},
      {2.6, 3.0},
      {-2.6, -3.0},
      {0.49999999999999994, 0.0},  // the largest double below one half
      {-0.49999999999999994, 0.0},
      {0.5000000000000001, 1.0},
      {-0.5000000000000001, -1.0},
      {4503599627370495.5, 4503599627370496.0},  // 2^52 - 0.5: the last tie a double can hold
      {4503599627370497.0, 4503599627370497.0},  // above 2^52 every double is whole
      {7.0, 7.0},
      {-7.0, -7.0},
      {0.0, 0.0},
  };
  for (const auto& c : cases) {
    // Hexadecimal output shows the exact double, so neighbours such as 0.5 and 0.49999999999999994
    // stay distinct in a failure message.
    EXPECT_EQ(host::RoundHalfEven(c.value), c.expected) << std::hexfloat << c.value;
  }
}

// Rows come in pairs on either side of a limit. 46340 * 46341 is 2147441940 and fits, while 46341
// * 46341 is 2147488281 and does not. The range is lopsided: -65536 * 32768 is exactly kMin, but
// the positive product is one past kMax. For the same reason 0 - kMin overflows while -1 - kMin is
// kMax.
TEST(CheckedMath, OverflowAtTheEdges) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  using Op = int32_t (*)(int32_t, int32_t);
  const struct {
    const char* name;
    Op op;
    int32_t a, b;
    Outcome<int32_t> expected;
  } cases[] = {
      {"add", host::CheckedAdd, kMax - 1, 1, kMax},
      {"add", host::CheckedAdd, kMax, 1, kOverflow},
      {"add", host::CheckedAdd, kMin + 1, -1, kMin},
      {"add", host::CheckedAdd, kMin, -1, kOverflow},
      {"add", host::CheckedAdd, kMax, kMin, -1},
      {"sub", host::CheckedSub, kMin + 1, 1, kMin},
      {"sub", host::CheckedSub, kMin, 1, kOverflow},
      {"sub", host::CheckedSub, -1, kMax, kMin},
      {"sub", host::CheckedSub, 0, kMin, kOverflow},
      {"sub", host::CheckedSub, -1, kMin, kMax},
      {"sub", host::CheckedSub, kMax, -1, kOverflow},
      {"mul", host::CheckedMul, 46340, 46341, 2147441940},
      {"mul", host::CheckedMul, 46341, 46341, kOverflow},
      {"mul", host::CheckedMul, -65536, 32768, kMin},
      {"mul", host::CheckedMul, 65536, 32768, kOverflow},
      {"mul", host::CheckedMul, kMin, -1, kOverflow},
      {"mul", host::CheckedMul, kMax, -1, kMin + 1},
      {"mul", host::CheckedMul, kMin, 1, kMin},
  };
  for (const auto& c : cases) {
    Outcome<int32_t> actual = Attempt<int32_t>([&] { return c.op(c.a, c.b); });
    EXPECT_EQ(actual, c.expected) << c.name << "(" << c.a << ", " << c.b << "): got "
                                  << Describe(actual);
  }
}

// Each row is checked in both directions, so only well-formed text belongs here; malformed input
// does not survive a round trip. U+1F600 shows the surrogate arithmetic: less 0x10000 it is
// 0xF600, whose upper ten bits 0x3D give D83D and lower ten bits 0x200 give DE00. The row with a
// NUL passes its length, because a constructor from a bare literal would stop at the NUL.
TEST(Text, RoundTripsBetweenUtf8AndUtf16) {
  const struct {
    const char* label;
    std::string utf8;
    std::u16string utf16;
  } cases[] = {
      {"empty", "", u""},
      {"ASCII", "Hello, world", u"Hello, world"},
      {"two bytes", "\xC3\xA9", u"\u00E9"},
      {"CJK", "\xE5\xAD\x97", u"字"},
      {"emoji, a surrogate pair", "\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"highest code point", "\xF4\x8F\xBF\xBF", u"\xDBFF\xDFFF"},
      {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
      // Long runs, taken many bytes a step, with a character past the first steps or at the end.
      {"long ASCII", "The Evening Session, Live at 40 bytes!!",
       u"The Evening Session, Live at 40 bytes!!"},
      {"two bytes after a long run", "abcdefghijklmnopq\xC3\xA9r", u"abcdefghijklmnopq\u00E9r"},
      {"two bytes last", "abcdefgh\xC3\xA9", u"abcdefgh\u00E9"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(host::Utf16FromUtf8(c.utf8), c.utf16) << c.label;
    EXPECT_EQ(host::Utf8FromUtf16(c.utf16), c.utf8) << c.label;
  }
}

// Copying into a string that already holds text, in its storage or beyond it, and from a part of
// the string itself.
TEST(Text, CopyTextReplacesWhatTheStringHeld) {
  std::u16string to = u"a text of some length, held before";
  to.reserve(64);
  // The target is not reset between rounds, so each copy replaces the text of the round before.
  // The last text has 88 code units, more than the 64 reserved.
  for (std::u16string_view from : {u"shorter", u"", u"a longer text than the last one was",
                                   u"a text far longer than the storage reserved above, so that the"
                                   u" copy has to grow it first"}) {
    host::CopyText(from, to);
    EXPECT_EQ(to, from);
  }
  to = u"abcdefgh";
  // The source lies inside the target's own storage, so a copy that cleared or reallocated the
  // target first would read text that is already gone.
  host::CopyText(std::u16string_view(to).substr(3, 4), to);
  EXPECT_EQ(to, u"defg");
  host::CopyText(std::u16string_view(to), to);
  EXPECT_EQ(to, u"defg");
}

// A sequence that breaks off gives one replacement, and decoding resumes at the byte that broke
// it, so the z after E5 survives. Where the second byte can never follow the lead, each byte
// counts by itself: C0 80 gives two replacements, ED A0 80 three and F4 90 80 80 four.
TEST(Text, InvalidSequencesBecomeReplacementCharacters) {
  const std::u16string r(1, 0xFFFD);
  const struct {
    const char* label;
    std::string utf8;
    std::u16string expected;
  } from_utf8[] = {
      {"stray continuation byte", "a\x80z", u"a" + r + u"z"},
      {"byte never used", "\xFF", r},
      {"lead byte before ASCII keeps the ASCII", "\xE5z", r + u"z"},
      {"overlong NUL", "\xC0\x80", r + r},
      {"encoded surrogate", "\xED\xA0\x80", r + r + r},
      {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
      {"valid text after a bad byte", "\xFE\xE5\xAD\x97", r + u"字"},
  };
  for (const auto& c : from_utf8) EXPECT_EQ(host::Utf16FromUtf8(c.utf8), c.expected) << c.label;
  // Into one argument variable again and again: each text replaces the one before, whatever its
  // length or what the variable held.
  host::Variant argument(int32_t{7});
  for (const auto& c : from_utf8) {
    argument.AssignText("a longer text than any case, so that the next one is shorter");
    argument.AssignText(c.utf8);
    EXPECT_EQ(argument, host::Variant(c.expected)) << c.label;
  }

  // The UTF-8 form of U+FFFD, the same character as r above. Each unpaired surrogate becomes one
  // of these, so a pair in the wrong order gives two.
  const std::string r8 = "\xEF\xBF\xBD";
  const struct {
    const char* label;
    std::u16string utf16;
    std::string expected;
  } from_utf16[] = {
      {"lone high surrogate", std::u16string(1, 0xD800), r8},
      {"lone low surrogate between letters", u"a" + std::u16string(1, 0xDC00) + u"b",
       "a" + r8 + "b"},
      {"pair in the wrong order", std::u16string{0xDE00, 0xD83D}, r8 + r8},
      {"high surrogate at the end", u"x" + std::u16string(1, 0xDBFF), "x" + r8},
  };
  for (const auto& c : from_utf16) EXPECT_EQ(host::Utf8FromUtf16(c.utf16), c.expected) << c.label;
}

// The first three fields print as 8, 4 and 4 hex digits with their leading zeros. The first two
// bytes of data4 make the fourth group, 009A, and the other six make the last. Parsing takes
// either letter case, with or without braces, but ToString gives upper case in braces whichever
// form was read.
TEST(GuidText, FormatsAndParsesBack) {
  host::Guid guid;
  guid.data1 = 0x0123ABCD;
  guid.data2 = 0x00EF;
  guid.data3 = 0xFEDC;
  guid.data4 = {0x00, 0x9A, 0x12, 0x34, 0x56, 0x78, 0xBC, 0x0F};
  const std::string text = "{0123ABCD-00EF-FEDC-009A-12345678BC0F}";
  EXPECT_EQ(guid.ToString(), text);

  const char* accepted[] = {
      "{0123ABCD-00EF-FEDC-009A-12345678BC0F}",
      "0123ABCD-00EF-FEDC-009A-12345678BC0F",
      "{0123abcd-00ef-fedc-009a-12345678bc0f}",
  };
  for (const char* form : accepted) {
    auto parsed = host::Guid::Parse(form);
    ASSERT_TRUE(parsed.has_value()) << form;
    EXPECT_EQ(*parsed, guid) << form;
    EXPECT_EQ(parsed->ToString(), text) << form;
  }
  // A default Guid has to parse back as a value, not as the empty optional that marks a failure.
  EXPECT_EQ(host::Guid::Parse(host::Guid{}.ToString()), host::Guid{});

  const char* rejected[] = {
      "",
      "{}",
      "{0123ABCD-00EF-FEDC-009A-12345678BC0}",     // one digit short
      "{0123ABCD-00EF-FEDC-009A-12345678BC0F0}",   // one digit long
      "{0123ABCD-00EF-FEDC-009A-12345678BC0F",     // one brace
      "0123ABCD-00EF-FEDC-009A-12345678BC0F}",     // the other brace
      "(0123ABCD-00EF-FEDC-009A-12345678BC0F)",    // other brackets
      "{0123ABCD00EF-FEDC-009A-12345678BC0F-}",    // dash moved
      "{0123ABCD-00EF-FEDC-009A-12345678BC0G}",    // not hex
      "{0123ABCD-00EF-FEDC-009A 12345678BC0F}",    // space for a dash
      "{+123ABCD-00EF-FEDC-009A-12345678BC0F}",    // sign
      " {0123ABCD-00EF-FEDC-009A-12345678BC0F}",   // leading space
      "{{0123ABCD-00EF-FEDC-009A-12345678BC0F}}",  // doubled braces
  };
  // Some rows defeat looser checks: the moved dash keeps both the length and the number of dashes,
  // and the plus sign would pass a number parser that accepts signs.
  for (const char* form : rejected) EXPECT_FALSE(host::Guid::Parse(form).has_value()) << form;
}

}  // namespace
