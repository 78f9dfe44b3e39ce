/*
 * Turns density settings held as text into one number. Number takes a text only when all of it is
 * a finite number, and Usable sets the range; XftDpi reads resource lines with them, and
 * TwipsPerPixel picks the first source that passes.
 */
#include "host/window/display_density.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace host {
namespace {

bool Usable(double dots) {
  return dots >= 48 && dots <= 960;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
    text.remove_suffix(1);
  }
  return text;
}

// The number `text` is as a whole, or nothing.
std::optional<double> Number(std::string_view text) {
  // The copy gives strtod the closing null that a string_view need not have.
  const std::string copy(Trimmed(text));
  if (copy.empty()) return std::nullopt;
  char* end = nullptr;
  const double value = std::strtod(copy.c_str(), &end);
  // Text left over refuses the whole, so "96dpi" gives nothing.
  if (end != copy.c_str() + copy.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace

std::optional<double> XftDpi(std::string_view resources) {
  std::optional<double> dpi;
  while (!resources.empty()) {
    const size_t end = resources.find('\n');
    std::string_view line = resources.substr(0, end);
    resources.remove_prefix(end == std::string_view::npos ? resources.size() : end + 1);
    line = Trimmed(line);
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != "Xft.dpi") continue;
    // The last setting wins, as in the X resource database.
    if (const std::optional<double> value = Number(line.substr(colon + 1))) {
      // A later number out of range clears an earlier good one: 96 then 20 gives nothing, but 96
      // then "x" keeps 96.
      dpi = Usable(*value) ? value : std::nullopt;
    }
  }
  return dpi;
}

float TwipsPerPixel(const char* scale, std::optional<double> xft_dpi,
                    std::optional<double> toolkit_dpi) {
  std::optional<double> dots;
  if (scale != nullptr) {
    if (const std::optional<double> factor = Number(scale)) dots = *factor * 96.0;
  }
  for (const std::optional<double>& candidate : {dots, xft_dpi, toolkit_dpi}) {
    // Rounding comes before the range check, so a toolkit density of 47.6 counts as 48 and gives
    // 30.
    if (candidate && Usable(std::round(*candidate))) {
      return static_cast<float>(1440.0 / std::round(*candidate));
    }
  }
  return 15;
}

}  // namespace host
