/*
 * Cuts a script line into tokens in one pass from left to right. The first character of a token
 * decides its kind, and the index i is moved past the token before the next one is looked at.
 * Quoted texts go through ReadText, which decodes escapes into UTF-16; the token keeps both that
 * exact form and a UTF-8 copy. Numbers are gathered loosely here, and whether they make sense is
 * left to the code that reads them.
 */
#include "tools/formhost/script_lexer.h"

#include <cctype>

#include "host/engine.h"

namespace formhost {
namespace {

// Bytes from 0x80 up count as word characters, so a name in UTF-8 stays whole. The cast is needed
// because isalnum is undefined for negative values.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '@' ||
         c == '$' || static_cast<unsigned char>(c) >= 0x80;
}

// Decodes \r \n \t \\ \" and \uXXXX escapes of a quoted text.
std::u16string ReadText(const std::string& line, size_t& i) {
  std::u16string text;
  ++i;  // opening quote
  std::string plain;
  // Plain bytes are gathered and converted together, since a UTF-8 character may span several of
  // them.
  auto flush = [&] {
    text += host::Utf16FromUtf8(plain);
    plain.clear();
  };
  while (i < line.size() && line[i] != '"') {
    char c = line[i++];
    if (c != '\\') {
      plain.push_back(c);
      continue;
    }
    if (i >= line.size()) throw ScriptError("a text ends in the middle of an escape");
    char e = line[i++];
    switch (e) {
      case 'r':
        plain.push_back('\r');
        break;
      case 'n':
        plain.push_back('\n');
        break;
      case 't':
        plain.push_back('\t');
        break;
      case '\\':
      case '"':
        plain.push_back(e);
        break;
      case 'u': {
        if (i + 4 > line.size()) throw ScriptError("\\u needs four hex digits");
        std::string hex = line.substr(i, 4);
        // The digits are checked one by one because stoul would also accept a sign or stop early
        // at a bad character.
        for (char h : hex) {
          if (!std::isxdigit(static_cast<unsigned char>(h))) {
            throw ScriptError("\\u needs four hex digits");
          }
        }
        // Text gathered so far must go out first to keep the order. The escape then adds one
        // UTF-16 unit, so a character beyond U+FFFF takes two escapes.
        flush();
        text.push_back(static_cast<char16_t>(std::stoul(hex, nullptr, 16)));
        i += 4;
        break;
      }
      default:
        throw ScriptError(std::string("unknown escape \\") + e);
    }
  }
  if (i >= line.size()) throw ScriptError("a text has no closing quote");
  ++i;  // closing quote
  flush();
  return text;
}

}  // namespace

std::vector<Token> Tokenize(const std::string& line) {
  std::vector<Token> tokens;
  size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      std::u16string text = ReadText(line, i);
      tokens.push_back({Token::Kind::Text, host::Utf8FromUtf16(text), text});
    } else if (c == '(' || c == ')' || c == ',' || c == '=') {
      tokens.push_back({Token::Kind::Punct, std::string(1, c), {}});
      ++i;
    } else if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '&') {
      size_t start = i++;
      // A sign stays in the number just after an e: "1.5e-3" is one token, while "10-5" becomes
      // "10" and "-5".
      while (i < line.size() &&
             (std::isalnum(static_cast<unsigned char>(line[i])) || line[i] == '.' ||
              line[i] == '&' ||
              ((line[i] == '-' || line[i] == '+') && (line[i - 1] == 'e' || line[i - 1] == 'E')))) {
        ++i;
      }
      tokens.push_back({Token::Kind::Number, line.substr(start, i - start), {}});
    } else if (IsWordChar(c)) {
      size_t start = i;
      while (i < line.size() && IsWordChar(line[i])) ++i;
      tokens.push_back({Token::Kind::Word, line.substr(start, i - start), {}});
      // echo takes the rest of the line as it stands.
      if (tokens.back().text == "echo") {
        // This holds wherever the word echo stands, so in "repeat 2 echo a # b" the text is "a #
        // b", with no comment cut off.
        size_t rest = line.find_first_not_of(" \t", i);
        if (rest != std::string::npos) {
          std::string text = line.substr(rest);
          while (!text.empty() && (text.back() == '\r' || text.back() == ' ')) text.pop_back();
          tokens.push_back({Token::Kind::Text, text, host::Utf16FromUtf8(text)});
        }
        break;
      }
    } else {
      throw ScriptError(std::string("unexpected character '") + c + "'");
    }
  }
  return tokens;
}

}  // namespace formhost
