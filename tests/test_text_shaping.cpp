#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/render/text_metrics.h"

namespace {

constexpr double kPpi = 96.0;

host::FontStyle Font(std::u16string name = u"DejaVu Sans", double size = 10.3) {
  host::FontStyle font;
  font.name = std::move(name);
  font.size_points = size;
  return font;
}

// Each glyph drawn for `text`: its place, size and coverage.
std::vector<std::vector<int>> Glyphs(const host::FontStyle& font, std::u16string_view text) {
  std::vector<std::vector<int>> glyphs;
  host::RenderGlyphs(font, text, kPpi, [&](const host::GlyphCoverage& glyph) {
    std::vector<int> drawn{glyph.left, glyph.top, glyph.width, glyph.rows};
    for (int y = 0; y < glyph.rows; ++y) {
      const uint8_t* row = glyph.coverage + y * glyph.pitch;
      drawn.insert(drawn.end(), row, row + glyph.width);
    }
    glyphs.push_back(std::move(drawn));
  });
  return glyphs;
}

struct SamePicture {
  const char* what;
  std::u16string_view text;
  // Drawn as `text` should be when `same`, unlike it otherwise.
  std::u16string_view other;
  bool same;
};

TEST(TextShaping, ScriptsAreJoinedAndOrderedByDirection) {
  const SamePicture cases[] = {
      // Joined letters differ from the same letters kept apart by zero-width non-joiners.
      {"Arabic joins", u"سلام", u"س\u200Cل\u200Cا\u200Cم", false},
      // Right to left: the letters reversed and forced left to right look the same.
      {"Hebrew right to left", u"שלום", u"\u202Dםולש\u202C", true},
      {"digits in Hebrew", u"אב 12", u"\u202D12 בא\u202C", true},
      {"Latin in Hebrew", u"שלום abc", u"\u202Dabc םולש\u202C", true},
      {"Hebrew in Latin", u"abc שלום def", u"abc \u202Dםולש\u202C def", true},
      {"Arabic in Latin", u"x سلام y", u"x \u202Eسلام\u202C y", true},
  };
  const host::FontStyle font = Font();
  for (const SamePicture& test : cases) {
    SCOPED_TRACE(test.what);
    const auto drawn = Glyphs(font, test.text);
    EXPECT_FALSE(drawn.empty());
    EXPECT_EQ(drawn == Glyphs(font, test.other), test.same);
    if (test.same) {
      EXPECT_EQ(host::TextWidthPixels(font, test.text, kPpi),
                host::TextWidthPixels(font, test.other, kPpi));
    }
  }
}

TEST(TextShaping, ThaiAndDevanagariDrawRealGlyphs) {
  const host::FontStyle font = Font();
  const auto box = Glyphs(font, u"\U0010FFFD");  // in no font: the missing-glyph box
  ASSERT_EQ(box.size(), 1u);
  for (std::u16string_view text : {u"สวัสดี", u"ภาษาไทย", u"नमस्ते", u"हिन्दी"}) {
    SCOPED_TRACE(static_cast<int>(text[0]));
    const auto drawn = Glyphs(font, text);
    EXPECT_FALSE(drawn.empty());
    for (const auto& glyph : drawn) EXPECT_NE(glyph, box.front());
    // The row keeps the height of its own font.
    EXPECT_EQ(host::TextHeightPixels(font, text, kPpi), host::TextHeightPixels(font, u"A", kPpi));
  }
}

TEST(TextShaping, MixedDirectionsMeasureAsTheirRuns) {
  struct Mixed {
    std::u16string_view text;
    std::vector<std::u16string_view> runs;
  };
  const Mixed cases[] = {
      {u"abc שלום def", {u"abc ", u"שלום", u" def"}},
      {u"שלום 123", {u"שלום", u" 123"}},
      {u"سلام world", {u"سلام", u" world"}},
  };
  const host::FontStyle font = Font();
  for (const Mixed& test : cases) {
    double runs = 0;
    for (std::u16string_view run : test.runs) runs += host::TextWidthPixels(font, run, kPpi);
    EXPECT_DOUBLE_EQ(host::TextWidthPixels(font, test.text, kPpi), runs);
  }
}

TEST(TextShaping, LocalizedFamilyNameFindsItsFont) {
  // WenQuanYi Micro Hei by its Chinese name measures as by its Latin one, unlike DejaVu Sans.
  const std::u16string_view text = u"Hello 夜曲";
  const double latin = host::TextWidthPixels(Font(u"WenQuanYi Micro Hei"), text, kPpi);
  EXPECT_EQ(host::TextWidthPixels(Font(u"文泉驿微米黑"), text, kPpi), latin);
  EXPECT_NE(host::TextWidthPixels(Font(u"DejaVu Sans"), text, kPpi), latin);
  EXPECT_EQ(host::TextHeightPixels(Font(u"文泉驿微米黑"), text, kPpi),
            host::TextHeightPixels(Font(u"WenQuanYi Micro Hei"), text, kPpi));
}

}  // namespace
