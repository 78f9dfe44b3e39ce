#pragma once
// The display's density as twips per pixel: from FORMHOST_SCALE when it is set, else from the X
// resources' Xft.dpi, else from the density the toolkit reports, else 15 (96 dots per inch).

#include <optional>
#include <string_view>

namespace host {

// The dots per inch "Xft.dpi:" sets in an X resource string (one resource a line, as
// XResourceManagerString gives it); nothing when it sets none usable.
std::optional<double> XftDpi(std::string_view resources);

// 1440 over the dots per inch the first of these gives: `scale` (FORMHOST_SCALE's text, a factor
// over 96 dots per inch, so "2" gives 7.5), `xft_dpi`, `toolkit_dpi`. Each counts only between 48
// and 960 dots per inch; the dots are rounded to whole ones, as displays report them.
float TwipsPerPixel(const char* scale, std::optional<double> xft_dpi,
                    std::optional<double> toolkit_dpi);

}  // namespace host
