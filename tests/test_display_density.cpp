/*
 * Checks how a display's density becomes twips per pixel: a dpi value is read out of an X resource
 * string, then ranked between a scale override and the toolkit's own dpi. The expected results
 * follow from 1440 twips to the inch, so 96 dpi gives 15 and 192 dpi gives 7.5. Both tests walk a
 * table and trace the row, so a failure shows its input.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "host/window/display_density.h"

namespace {

TEST(DisplayDensity, XftDpiFromTheResourceString) {
  struct Case {
    std::string_view resources;
    std::optional<double> dpi;
  };
  // The key must match whole, so Xft.dpiX does not count. A tab or a space may follow the colon,
  // and the last line needs no newline.
  const Case cases[] = {
      {"Xft.dpi:\t192\n", 192},
      {"Xft.antialias:\t1\nXft.dpi: 144\nXft.hinting:\t1\n", 144},
      {"*customization:\t-color\nXft.dpi:\t96", 96},
      {"Xft.dpi:\t120\nXft.dpi:\t192\n", 192},  // the last setting wins
      {"Xft.hinting:\t1\n", std::nullopt},
      {"Xft.dpi:\tlarge\n", std::nullopt},
      {"Xft.dpi:\t10\n", std::nullopt},  // no display is that coarse
      {"Xft.dpiX:\t192\n", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.resources);
    EXPECT_EQ(host::XftDpi(test.resources), test.dpi);
  }
}

TEST(DisplayDensity, ScaleThenXResourcesThenToolkit) {
  struct Case {
    const char* scale;
    std::optional<double> xft_dpi;
    std::optional<double> toolkit_dpi;
    float twips_per_pixel;
  };
  // A scale multiplies 96 dpi: "1.5" gives 144, and 1440 / 144 = 10. A scale of "0" and a toolkit
  // dpi of 5000 are both passed over, which leaves 15.
  const Case cases[] = {
      {nullptr, std::nullopt, std::nullopt, 15},
      {nullptr, std::nullopt, 96, 15},
      {nullptr, 192, 96, 7.5},  // Xft.dpi: 192 doubles the pixels
      {nullptr, std::nullopt, 144, 10},
      {"2", std::nullopt, 96, 7.5},  // FORMHOST_SCALE=2 likewise
      {"2", 96, 96, 7.5},            // the override wins over the display
      {"1.5", std::nullopt, std::nullopt, 10},
      {"huge", 192, 96, 7.5},  // an unreadable override is ignored
      {"0", std::nullopt, 96, 15},
      {nullptr, std::nullopt, 5000, 15},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.scale != nullptr ? test.scale : "(no scale)");
    EXPECT_EQ(host::TwipsPerPixel(test.scale, test.xft_dpi, test.toolkit_dpi),
              test.twips_per_pixel);
  }
}

}  // namespace
