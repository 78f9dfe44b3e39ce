#pragma once
// What every JSON file the host reads keeps to, checked before anything is parsed, and the one
// writer of the per-user files. Readers refuse a file past its size limit or nested deeper than
// kMaxJsonDepth, so nothing they hand on can make a copy, a comparison or a writer recurse
// deeply; the writer indents only the few top levels, so a file never grows past a small
// constant times its content.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace host {

// Arrays and objects nested deeper than this are refused.
constexpr int kMaxJsonDepth = 256;

// Empty when `text` nests its arrays and objects at most `max_depth` deep, otherwise what is
// wrong. One pass over the text counting brackets outside strings; it does not check that the
// text is JSON, which the parser does after it.
std::string NestingProblem(std::string_view text, int max_depth = kMaxJsonDepth);

// `content` as a per-user file holds it: objects and arrays down to `indented_levels` levels
// deep one member a line, two spaces a level; anything deeper on one line. Texts that are not
// valid UTF-8 are written with replacement characters. Recursion goes no deeper than the
// content, which a reader has bounded.
std::string JsonFileText(const nlohmann::json& content, int indented_levels);

}  // namespace host
