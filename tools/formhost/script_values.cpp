/*
 * Turns the tokens of a script line into words, numbers and runtime values, raising ScriptError
 * when a token is not what the command needs. The small readers take a position by value and leave
 * moving on to the caller, while ParseValue and ParseArguments take it by reference and leave it
 * after what they consumed. Integer and Coordinate add a range check to Number, and ParseArguments
 * calls ParseValue for each place that is filled. JoinShown goes the other way, from values to
 * output text. No state is kept between calls.
 */
#include "tools/formhost/script_values.h"

#include <cctype>
#include <cmath>
#include <memory>

#include "host/engine.h"

namespace formhost {

bool SameWord(const std::string& a, const std::string& b) {
  return host::SameName(a, b);
}

// A position past the end gives false, so callers can test for optional punctuation without
// checking the length first.
bool IsPunct(const std::vector<Token>& tokens, size_t at, const char* punct) {
  return at < tokens.size() && tokens[at].kind == Token::Kind::Punct && tokens[at].text == punct;
}

// The reference returned points into `tokens`, so it is valid only while that vector lives
// unchanged. `what` completes the error text "expected ...".
const std::string& Word(const std::vector<Token>& tokens, size_t at, const char* what) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Word) {
    throw ScriptError(std::string("expected ") + what);
  }
  return tokens[at].text;
}

// Called with the position after the last token a command understood, so leftovers are reported
// instead of silently ignored.
void ExpectEnd(const std::vector<Token>& tokens, size_t at) {
  if (at < tokens.size()) throw ScriptError("unexpected '" + tokens[at].text + "'");
}

// "NAME.MEMBER" split at its first dot.
std::pair<std::string, std::string> Target(const std::vector<Token>& tokens, size_t at) {
  const std::string& word = Word(tokens, at, "NAME.MEMBER");
  size_t dot = word.find('.');
  // Both halves must be non-empty: ".Text" and "List1." are refused. Later dots stay in the second
  // half, so "List1.mvsScroll.picCur" gives "List1" and "mvsScroll.picCur".
  if (dot == std::string::npos || dot == 0 || dot + 1 == word.size()) {
    throw ScriptError("expected NAME.MEMBER, found '" + word + "'");
  }
  return {word.substr(0, dot), word.substr(dot + 1)};
}

double Number(const std::vector<Token>& tokens, size_t at, const char* what) {
  if (at >= tokens.size() || tokens[at].kind != Token::Kind::Number) {
    throw ScriptError(std::string("expected ") + what);
  }
  double value = 0;
  // The finiteness test matters to Integer and Coordinate, which compare and convert the result
  // without looking for infinity or NaN themselves.
  if (!host::ParseNumber(host::Utf16FromUtf8(tokens[at].text), value) || !std::isfinite(value)) {
    throw ScriptError("'" + tokens[at].text + "' is not a number");
  }
  return value;
}

int64_t Integer(const std::vector<Token>& tokens, size_t at, const char* what, int64_t min,
                int64_t max) {
  // Truncation comes before the range check, so with a range of 0 to 4096 both 4096.9 and -0.7 are
  // accepted, as 4096 and 0, while 4097 is refused.
  double value = std::trunc(Number(tokens, at, what));
  // Compared as doubles before any conversion: a value past the range is never converted.
  if (!(value >= static_cast<double>(min) && value <= static_cast<double>(max))) {
    throw ScriptError(std::string(what) + " must be " + std::to_string(min) + " to " +
                      std::to_string(max) + ", not " + tokens[at].text);
  }
  return static_cast<int64_t>(value);
}

float Coordinate(const std::vector<Token>& tokens, size_t at, const char* what) {
  double value = Number(tokens, at, what);
  // Checked while still a double; float keeps about seven significant digits, so large coordinates
  // lose their fractions in the conversion below.
  if (std::fabs(value) > kMaxCoordinate) {
    throw ScriptError(std::string(what) + " must lie within 1e8 either way, not " +
                      tokens[at].text);
  }
  return static_cast<float>(value);
}

// One value at `at`, moving `at` past it.
host::Variant ParseValue(const std::vector<Token>& tokens, size_t& at,
                         const std::filesystem::path& folder) {
  if (at >= tokens.size()) throw ScriptError("expected a value");
  // `token` stays on the value's first token while `at` moves on, so the forms of several tokens
  // below read their operands from `at`.
  const Token& token = tokens[at++];
  switch (token.kind) {
    case Token::Kind::Text:
      return host::Variant(token.wide);
    case Token::Kind::Number:
      if (auto number = host::NumberFromText(token.text)) return *number;
      throw ScriptError("'" + token.text + "' is not a number");
    case Token::Kind::Punct:
      throw ScriptError("expected a value, found '" + token.text + "'");
    case Token::Kind::Word:
      break;
  }
  // Only unquoted words get this far. A quoted "True" or "Nothing" has already been returned as
  // text.
  if (auto truth = host::BoolFromWord(token.text)) return host::Variant::Bool(*truth);
  if (SameWord(token.text, "Nothing")) return host::Variant::Nothing();
  if (SameWord(token.text, "Empty")) return host::Variant();
  if (SameWord(token.text, "Missing")) return host::Variant::Missing();
  if (SameWord(token.text, "font")) {
    if (at >= tokens.size() || tokens[at].kind != Token::Kind::Text) {
      throw ScriptError("expected a quoted font name after font");
    }
    auto font = std::make_shared<host::Font>();
    font->SetName(host::Utf16FromUtf8(tokens[at++].text));
    font->SetSize(Number(tokens, at++, "the font's size in points"));
    return host::Variant(host::DispatchPtr(font));
  }
  if (SameWord(token.text, "picture")) {
    if (at >= tokens.size() || tokens[at].kind != Token::Kind::Text) {
      throw ScriptError("expected a quoted file name after picture");
    }
    // Joining paths this way lets an absolute file name replace `folder`; only a relative one is
    // looked up inside it.
    return host::Variant(
        host::DispatchPtr(host::PictureFromFile(folder / host::PathFromUtf8(tokens[at++].text))));
  }
  if (SameWord(token.text, "new")) {
    const std::string& kind = Word(tokens, at++, "Font or Picture after new");
    if (SameWord(kind, "Font"))
      return host::Variant(host::DispatchPtr(std::make_shared<host::Font>()));
    if (SameWord(kind, "Picture")) {
      // Width and height are read in separate statements because each moves `at`; as arguments of
      // one call their order would not be fixed.
      auto width =
          static_cast<int>(Integer(tokens, at++, "the picture's width in pixels", 0, 4096));
      auto height =
          static_cast<int>(Integer(tokens, at++, "the picture's height in pixels", 0, 4096));
      // The range above bounds this allocation: at most 4096 x 4096 pixels of four bytes, 64 MiB.
      // A zero side gives an empty buffer.
      std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFF);
      return host::Variant(
          host::DispatchPtr(std::make_shared<host::Picture>(width, height, std::move(pixels))));
    }
    throw ScriptError("cannot make a new '" + kind + "'");
  }
  throw ScriptError("'" + token.text + "' is not a value");
}

// Comma-separated values up to `end` (a closing parenthesis, or the end); an empty place is a
// missing argument.
std::vector<host::Variant> ParseArguments(const std::vector<Token>& tokens, size_t& at,
                                          const char* closing,
                                          const std::filesystem::path& folder) {
  std::vector<host::Variant> args;
  // With a null `closing` only the end of the tokens ends the list. The closing token itself is
  // not consumed, so the caller still has to check for it and step over it.
  auto at_end = [&] {
    return at >= tokens.size() || (closing != nullptr && IsPunct(tokens, at, closing));
  };
  // Nothing at all between the parentheses means no arguments, not one missing argument.
  if (at_end()) return args;
  while (true) {
    // The comma is left in place here and consumed below as the separator, so "1,,2" gives 1,
    // Missing, 2.
    if (IsPunct(tokens, at, ",")) {
      args.push_back(host::Variant::Missing());
    } else {
      args.push_back(ParseValue(tokens, at, folder));
    }
    if (at_end()) break;
    if (!IsPunct(tokens, at, ",")) throw ScriptError("expected ',' between arguments");
    ++at;
    // A trailing comma opens one more place, which the loop would otherwise try to read as a
    // value: "1," gives 1, Missing, and a lone "," gives two missing arguments.
    if (at_end()) {
      args.push_back(host::Variant::Missing());
      break;
    }
  }
  return args;
}

std::string JoinShown(const std::vector<host::Variant>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) {
    // A missing argument is shown as an empty place, as it is written in a script: 1, Missing, 2
    // becomes "1, , 2".
    text += (i ? ", " : "") + (values[i].IsMissing() ? std::string() : host::ShowValue(values[i]));
  }
  return text;
}

}  // namespace formhost
