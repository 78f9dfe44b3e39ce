/*
 * Checks how text heights, widths and drawn glyphs relate to each other at a fixed resolution, so
 * few expectations name a pixel value. Font builds the style for a call, and Drawn flattens the
 * glyphs that RenderGlyphs reports into one list of integers, which lets two pictures be compared
 * with ==. The results rest on DejaVu Sans being found by the font lookup.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/render/text_metrics.h"

namespace {

constexpr double kPpi = 96.0;

host::FontStyle Font(std::u16string name, double size, bool bold = false, bool italic = false) {
  host::FontStyle font;
  font.name = std::move(name);
  font.size_points = size;
  font.bold = bold;
  font.italic = italic;
  return font;
}

TEST(TextMetrics, HeightGrowsWithSize) {
  double small = host::TextHeightPixels(Font(u"DejaVu Sans", 8), u"A", kPpi);
  double large = host::TextHeightPixels(Font(u"DejaVu Sans", 16), u"A", kPpi);
  EXPECT_GT(small, 0.0);
  EXPECT_NEAR(large / small, 2.0, 0.2);
}

TEST(TextMetrics, HeightDoesNotDependOnText) {
  host::FontStyle font = Font(u"DejaVu Sans", 10.3);
  double a = host::TextHeightPixels(font, u"A", kPpi);
  // Compared exactly: neither a character from another font nor an empty text may change the
  // height of a row.
  EXPECT_EQ(host::TextHeightPixels(font, u"字", kPpi), a);
  EXPECT_EQ(host::TextHeightPixels(font, u"", kPpi), a);
}

TEST(TextMetrics, StylesResolve) {
  for (bool bold : {false, true}) {
    for (bool italic : {false, true}) {
      host::FontStyle font = Font(u"DejaVu Sans", 12, bold, italic);
      EXPECT_GT(host::TextHeightPixels(font, u"A", kPpi), 0.0);
      EXPECT_GT(host::TextWidthPixels(font, u"A", kPpi), 0.0);
    }
  }
}

TEST(TextMetrics, UnknownFamilyFallsBackToDefault) {
  double unknown = host::TextHeightPixels(Font(u"No Such Family 9f3c", 10.3), u"A", kPpi);
  double fallback = host::TextHeightPixels(Font(u"", 10.3), u"A", kPpi);
  EXPECT_GT(unknown, 0.0);
  // The empty name gives the default font, so equal heights are the sign that the unknown name
  // ended up there.
  EXPECT_EQ(unknown, fallback);
  EXPECT_GT(host::TextHeightPixels(Font(u"宋体", 10.3), u"字", kPpi), 0.0);
}

TEST(TextMetrics, DejaVuHeightAtTenPoints) {
  // 10.3 points are 10.3 * 96 / 72 = 13.7 pixels of em size, which the bounds enclose loosely.
  double height = host::TextHeightPixels(Font(u"DejaVu Sans", 10.3), u"A", kPpi);
  EXPECT_GT(height, 10.0);
  EXPECT_LT(height, 20.0);
}

TEST(TextMetrics, WidthAddsUp) {
  host::FontStyle font = Font(u"DejaVu Sans", 10.3);
  double one = host::TextWidthPixels(font, u"A", kPpi);
  EXPECT_GT(one, 0.0);
  EXPECT_NEAR(host::TextWidthPixels(font, u"AA", kPpi), 2.0 * one, 0.01);
  EXPECT_EQ(host::TextWidthPixels(font, u"", kPpi), 0.0);
  // A character the font lacks still takes the missing-glyph box's width.
  EXPECT_GT(host::TextWidthPixels(font, u"\U0010FFFD", kPpi), 0.0);
}

// The coverage of one character drawn alone, with its place.
std::vector<int> Drawn(const host::FontStyle& font, std::u16string_view character) {
  std::vector<int> drawn;
  host::RenderGlyphs(font, character, kPpi, [&](const host::GlyphCoverage& glyph) {
    // The place and size go in before the coverage, so equal shapes at different places still
    // compare unequal.
    drawn.insert(drawn.end(), {glyph.left, glyph.top, glyph.width, glyph.rows});
    for (int y = 0; y < glyph.rows; ++y) {
      // Rows lie pitch bytes apart, but only width bytes of each are copied, so padding stays out
      // of the comparison.
      const uint8_t* row = glyph.coverage + y * glyph.pitch;
      drawn.insert(drawn.end(), row, row + glyph.width);
    }
  });
  return drawn;
}

TEST(TextMetrics, CharactersTheFontLacksComeFromAFontThatHasThem) {
  // DejaVu Sans has no Chinese: a face without fallback draws both as the same missing box.
  const host::FontStyle font = Font(u"DejaVu Sans", 10.3);
  const std::vector<int> box = Drawn(font, u"\U0010FFFD");  // in no font
  const std::vector<int> night = Drawn(font, u"夜");
  EXPECT_NE(night, Drawn(font, u"曲"));
  for (std::u16string_view character : {u"夜", u"字", u"—", u"é", u"♪", u"\U0001F3B5"}) {
    // The trace holds the first UTF-16 unit only: U+1F3B5 shows as 55356, its high surrogate
    // 0xD83C.
    SCOPED_TRACE(static_cast<int>(character[0]));
    const std::vector<int> drawn = Drawn(font, character);
    EXPECT_FALSE(drawn.empty());
    EXPECT_NE(drawn, box);
  }
  // The row keeps the height of its own font.
  EXPECT_EQ(host::TextHeightPixels(font, u"夜曲", kPpi), host::TextHeightPixels(font, u"A", kPpi));
  // A tab moves on like a space and draws nothing.
  EXPECT_EQ(host::TextWidthPixels(font, u"\t", kPpi), host::TextWidthPixels(font, u" ", kPpi));
  EXPECT_TRUE(Drawn(font, u"\t").empty());
}

TEST(TextMetrics, RepeatedCallsAgree) {
  host::FontStyle font = Font(u"DejaVu Sans", 9, true);
  double height = host::TextHeightPixels(font, u"x", kPpi);
  double width = host::TextWidthPixels(font, u"Hello", kPpi);
  // A call with another size and weight comes in between, so a setting left over in shared state
  // would change the repeated results.
  host::TextHeightPixels(Font(u"DejaVu Sans", 20), u"x", kPpi);
  EXPECT_EQ(host::TextHeightPixels(font, u"x", kPpi), height);
  EXPECT_EQ(host::TextWidthPixels(font, u"Hello", kPpi), width);
}

}  // namespace
