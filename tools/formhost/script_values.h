#pragma once
// Reading the parts of a script line: words, numbers, targets and values, each with the error a
// script fault gets.

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "host/engine.h"
#include "tools/formhost/script_lexer.h"

namespace formhost {

bool SameWord(const std::string& a, const std::string& b);
bool IsPunct(const std::vector<Token>& tokens, size_t at, const char* punct);
const std::string& Word(const std::vector<Token>& tokens, size_t at, const char* what);
void ExpectEnd(const std::vector<Token>& tokens, size_t at);
// "NAME.MEMBER" split at its first dot.
std::pair<std::string, std::string> Target(const std::vector<Token>& tokens, size_t at);
// A finite number; anything else is a script error.
double Number(const std::vector<Token>& tokens, size_t at, const char* what);
// A whole number from `min` to `max` (a fraction is cut off towards zero); a number outside
// that range is a script error naming the range, never a wrapped value.
int64_t Integer(const std::vector<Token>& tokens, size_t at, const char* what, int64_t min,
                int64_t max);
// A pointer coordinate: a number within kMaxCoordinate either way.
float Coordinate(const std::vector<Token>& tokens, size_t at, const char* what);
constexpr double kMaxCoordinate = 1e8;
// One value at `at`, moving `at` past it. A relative picture file is taken from `folder`.
host::Variant ParseValue(const std::vector<Token>& tokens, size_t& at,
                         const std::filesystem::path& folder = {});
// Comma-separated values up to `closing` (or the end of the line); an empty place is a missing
// argument.
std::vector<host::Variant> ParseArguments(const std::vector<Token>& tokens, size_t& at,
                                          const char* closing,
                                          const std::filesystem::path& folder = {});
// Values as the output shows them, separated by commas.
std::string JoinShown(const std::vector<host::Variant>& values);

}  // namespace formhost
