#pragma once
// Splits one line of a scenario script into tokens: words (which may hold dots), quoted texts,
// numbers and the punctuation ( ) , =.

#include <stdexcept>
#include <string>
#include <vector>

namespace formhost {

// A fault in the script itself, reported with its line number; the script stops.
class ScriptError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Token {
  enum class Kind { Word, Text, Number, Punct };
  Kind kind;
  std::string text;     // the token as written; for Text the content in UTF-8
  std::u16string wide;  // for Text: the decoded content, exactly
};

// Raises ScriptError for an unterminated text or a bad escape.
std::vector<Token> Tokenize(const std::string& line);

}  // namespace formhost
