/*
 * Guards the way in and shapes the way out for JSON files: a flat scan bounds the nesting of raw
 * text, and a recursive writer spreads the top levels over lines and leaves the rest compact.
 */
#include "host/persist/json_text.h"

namespace host {

std::string NestingProblem(std::string_view text, int max_depth) {
  int depth = 0;
  bool in_text = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (in_text) {
      if (c == '\\') {
        ++i;  // the escaped character cannot end the text
      } else if (c == '"') {
        in_text = false;
      }
    } else if (c == '"') {
      in_text = true;
    } else if (c == '[' || c == '{') {
      if (++depth > max_depth) {
        return "it nests arrays and objects more than " + std::to_string(max_depth) + " deep";
      }
    } else if ((c == ']' || c == '}') && depth > 0) {
      // Stray closers stop at zero; otherwise "]][[" would count as depth 0 instead of 2.
      --depth;
    }
  }
  return {};
}

namespace {

void Append(const nlohmann::json& value, int level, int indented_levels, std::string& out) {
  bool container = value.is_object() || value.is_array();
  // With three indented levels, containers at levels 0, 1 and 2 are spread out and those at level
  // 3 stay on one line. Empty ones are written as {} or [] at any level.
  if (!container || value.empty() || level >= indented_levels) {
    out += value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return;
  }
  const std::string inner(static_cast<size_t>(level + 1) * 2, ' ');
  out += value.is_object() ? "{\n" : "[\n";
  bool first = true;
  for (auto it = value.begin(); it != value.end(); ++it) {
    if (!first) out += ",\n";
    first = false;
    out += inner;
    if (value.is_object()) {
      // Going through a JSON string gives the key its quotes and escapes.
      out +=
          nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      out += ": ";
    }
    Append(*it, level + 1, indented_levels, out);
  }
  out += "\n";
  out.append(static_cast<size_t>(level) * 2, ' ');
  out += value.is_object() ? "}" : "]";
}

}  // namespace

std::string JsonFileText(const nlohmann::json& content, int indented_levels) {
  std::string out;
  Append(content, 0, indented_levels, out);
  out += "\n";
  return out;
}

}  // namespace host
