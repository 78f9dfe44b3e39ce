// The canvas's fast paths against the plain formulas they stand for: blending, lines and text,
// painting into a canvas kept between frames, and finding what changed between two frames.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "controls/list/Tunelane.h"
#include "host/render/blend.h"
#include "host/render/canvas.h"
#include "host/render/changed_area.h"
#include "host/render/text_metrics.h"
#include "host/view/painter.h"
#include "tests/support/form_fixture.h"

namespace {

// One channel of `above` laid on `below` at `coverage`, rounded to nearest.
uint32_t ChannelBlend(uint32_t below, uint32_t above, uint32_t coverage) {
  return (above * coverage + below * (255 - coverage) + 127) / 255;
}

uint32_t PixelBlend(uint32_t under, uint32_t over, uint32_t coverage) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    result |= ChannelBlend((under >> shift) & 0xFF, (over >> shift) & 0xFF, coverage) << shift;
  }
  return result;
}

// A canvas of random pixels, some with their top byte set.
host::Canvas Noise(int width, int height, std::mt19937& random) {
  host::Canvas canvas(width, height, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) canvas.SetPixel(x, y, static_cast<uint32_t>(random()));
  }
  return canvas;
}

TEST(Blend, EqualsTheRoundedDivisionForEveryChannelValueAndCoverage) {
  for (uint32_t coverage = 0; coverage <= 255; ++coverage) {
    for (uint32_t above = 0; above <= 255; ++above) {
      for (uint32_t below = 0; below <= 255; ++below) {
        // Each channel holds another pair, so every triple is checked in every channel.
        const uint32_t over = (above << 16) | (below << 8) | (255 - above);
        const uint32_t under = (below << 16) | (above << 8) | (255 - below);
        const uint32_t expected = (ChannelBlend(below, above, coverage) << 16) |
                                  (ChannelBlend(above, below, coverage) << 8) |
                                  ChannelBlend(255 - below, 255 - above, coverage);
        if (host::BlendPixel(under | 0xFF000000u, over | 0x80000000u, coverage) != expected) {
          FAIL() << above << " over " << below << " at " << coverage;
        }
      }
    }
  }
}

// Pixel i of a test row: its channels i, i and 255 - i, and a top byte that must be kept.
uint32_t RowPixel(uint32_t i) {
  return ((i ^ 0x5A) << 24) | (i << 16) | (i << 8) | (255 - i);
}

TEST(Blend, RowsBlendEveryPixelAsTheFormulaForEveryChannelValueAndCoverage) {
  // Pixel i of a row is covered (first + i) % 256, so over all `first` every pixel meets every
  // coverage. A short row after each full one ends as a row may end: nothing past it changes.
  std::vector<uint32_t> row(256);
  std::vector<uint8_t> coverage(256);
  for (uint32_t above = 0; above <= 255; ++above) {
    const uint32_t colour = 0xFF000000u | (above << 16) | ((255 - above) << 8) | above;
    for (uint32_t first = 0; first <= 255; ++first) {
      for (uint32_t i = 0; i < 256; ++i) coverage[i] = static_cast<uint8_t>((first + i) & 0xFF);
      for (const int length : {256, static_cast<int>(first % 5) + 1}) {
        for (uint32_t i = 0; i < 256; ++i) row[i] = RowPixel(i);
        host::BlendRow(row.data(), coverage.data(), length, colour);
        for (uint32_t i = 0; i < 256; ++i) {
          const uint32_t cover = coverage[i];
          const uint32_t expected = i >= static_cast<uint32_t>(length) || cover == 0
                                        ? RowPixel(i)
                                        : (ChannelBlend(i, above, cover) << 16) |
                                              (ChannelBlend(i, 255 - above, cover) << 8) |
                                              ChannelBlend(255 - i, above, cover);
          if (row[i] != expected) {
            FAIL() << above << " over " << i << " at " << cover << ", row of " << length;
          }
        }
      }
    }
  }
}

// Whether a line covers pixel (x, y) by the formula: step i along the longer axis is
// (i * rise + steps / 2) / steps pixels off the start on the other, halves away from the start.
bool OnLine(int x0, int y0, int x1, int y1, int x, int y) {
  const int64_t dx = int64_t{x1} - x0;
  const int64_t dy = int64_t{y1} - y0;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  const int64_t major_delta = x_major ? dx : dy;
  const int64_t minor_delta = x_major ? dy : dx;
  const int64_t along = x_major ? int64_t{x} - x0 : int64_t{y} - y0;
  const int64_t i = major_delta < 0 ? -along : along;
  const uint64_t steps = static_cast<uint64_t>(std::llabs(major_delta));
  if (i < 0 || static_cast<uint64_t>(i) > steps) return false;
  const uint64_t rise = static_cast<uint64_t>(std::llabs(minor_delta));
  const uint64_t offset = steps == 0 ? 0 : (static_cast<uint64_t>(i) * rise + steps / 2) / steps;
  const int64_t minor_start = x_major ? y0 : x0;
  const int64_t minor = minor_delta < 0 ? minor_start - static_cast<int64_t>(offset)
                                        : minor_start + static_cast<int64_t>(offset);
  return minor == (x_major ? y : x);
}

// The line by the formula, on a canvas of `width` by `height` in `clip`.
host::Canvas ReferenceLine(int width, int height, const host::PixelRect& clip, int x0, int y0,
                           int x1, int y1) {
  host::Canvas canvas(width, height, 0);
  canvas.SetClip(clip);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (OnLine(x0, y0, x1, y1, x, y)) canvas.SetPixel(x, y, 1);
    }
  }
  return canvas;
}

TEST(Lines, CoverTheSamePixelsAsTheFormulaInsideAnyClip) {
  std::mt19937 random(7);
  const auto coordinate = [&](int span) { return static_cast<int>(random() % (span + 40)) - 20; };
  for (int round = 0; round < 3000; ++round) {
    const host::PixelRect clip{coordinate(48), coordinate(32), static_cast<int>(random() % 60),
                               static_cast<int>(random() % 40)};
    int x0 = coordinate(48), y0 = coordinate(32), x1 = coordinate(48), y1 = coordinate(32);
    // A fifth level, a fifth upright, the rest at any slope.
    if (round % 5 == 0) y1 = y0;
    if (round % 5 == 1) x1 = x0;
    host::Canvas drawn(48, 32, 0);
    drawn.SetClip(clip);
    drawn.DrawLine(x0, y0, x1, y1, 1);
    ASSERT_EQ(drawn.pixels(), ReferenceLine(48, 32, clip, x0, y0, x1, y1).pixels())
        << "(" << x0 << "," << y0 << ")-(" << x1 << "," << y1 << ") clip " << clip.x << ","
        << clip.y << " " << clip.width << "x" << clip.height;
  }
}

TEST(Lines, ReachingFarOffTheCanvasKeepTheirPixelsOnIt) {
  struct Case {
    int x0, y0, x1, y1;
  };
  const Case cases[] = {
      {-2000000000, 5, 2000000000, 5},                     // level, both ends far off
      {7, 2000000000, 7, -2000000000},                     // upright
      {-2000000000, -1000000000, 2000000000, 1000000000},  // a shallow slope across
      {3, -2147483647 - 1, 4, 2147483647},                 // the steepest the ints allow
      {2147483647, 3, -2147483647 - 1, 9},
  };
  const host::PixelRect whole{0, 0, 16, 12};
  for (const Case& line : cases) {
    host::Canvas drawn(16, 12, 0);
    drawn.DrawLine(line.x0, line.y0, line.x1, line.y1, 1);
    const host::Canvas expected = ReferenceLine(16, 12, whole, line.x0, line.y0, line.x1, line.y1);
    EXPECT_EQ(drawn.pixels(), expected.pixels()) << line.x0 << "," << line.y0;
    EXPECT_NE(std::count(drawn.pixels().begin(), drawn.pixels().end(), 1u), 0);
  }
}

// Text drawn glyph by glyph from RenderGlyphs, each pixel blended by the formula.
void ReferenceText(host::Canvas& canvas, const host::FontStyle& font, std::u16string_view text,
                   int x, int y, uint32_t colour) {
  const int baseline = y + static_cast<int>(std::nearbyint(host::AscenderPixels(font, 96)));
  host::RenderGlyphs(font, text, 96, [&](const host::GlyphCoverage& glyph) {
    for (int row = 0; row < glyph.rows; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        const uint32_t coverage = glyph.coverage[row * glyph.pitch + column];
        const int px = x + glyph.left + column;
        const int py = baseline + glyph.top + row;
        const host::PixelRect& clip = canvas.Clip();
        if (coverage == 0 || px < clip.x || py < clip.y || px >= clip.x + clip.width ||
            py >= clip.y + clip.height) {
          continue;
        }
        canvas.SetPixel(px, py, PixelBlend(canvas.GetPixel(px, py), colour, coverage));
      }
    }
  });
}

TEST(TextDrawing, BlendsEveryGlyphPixelAsTheFormulaInsideTheClip) {
  std::mt19937 random(11);
  const host::FontStyle fonts[] = {{u"DejaVu Sans", 8.25, false, false},
                                   {u"DejaVu Sans", 14, true, true},
                                   {u"DejaVu Sans", 9.75, false, true}};
  const std::u16string texts[] = {u"Track 0042 of the session", u"夜曲 — é ♪ \U0001F3B5\tend"};
  const host::PixelRect clips[] = {{0, 0, 120, 30}, {5, 4, 37, 9}, {-10, 10, 60, 100}};
  for (const host::FontStyle& font : fonts) {
    for (const std::u16string& text : texts) {
      for (const host::PixelRect& clip : clips) {
        for (const int x : {-7, 3}) {
          const host::Canvas background = Noise(120, 30, random);
          host::Canvas drawn = background;
          host::Canvas expected = background;
          drawn.SetClip(clip);
          expected.SetClip(clip);
          const uint32_t colour = static_cast<uint32_t>(random());
          drawn.DrawText(font, text, x, 2, colour, 96);
          ReferenceText(expected, font, text, x, 2, colour);
          ASSERT_EQ(drawn.pixels(), expected.pixels()) << font.size_points << " at " << x;
        }
      }
    }
  }
}

// The coverage bytes and places of every glyph of `text`.
std::vector<int> Glyphs(double size_points, std::u16string_view text, double pixels_per_inch) {
  const host::FontStyle font{u"DejaVu Sans", size_points, false, false};
  std::vector<int> drawn;
  host::RenderGlyphs(font, text, pixels_per_inch, [&](const host::GlyphCoverage& glyph) {
    drawn.insert(drawn.end(), {glyph.left, glyph.top, glyph.width, glyph.rows});
    for (int y = 0; y < glyph.rows; ++y) {
      drawn.insert(drawn.end(), glyph.coverage + y * glyph.pitch,
                   glyph.coverage + y * glyph.pitch + glyph.width);
    }
  });
  return drawn;
}

TEST(TextDrawing, GlyphsAreDrawnAtTheirRunsSizeWhateverSizeCameBefore) {
  // Characters found by index, by hash and from fallback fonts.
  const std::u16string_view text = u"Aé—夜曲\U0001F3B5";
  // 8 points at 192 pixels an inch are as many pixels as 16 points at 96: the same glyphs, each
  // drawn first after text of another size.
  const std::vector<int> large = Glyphs(20, text, 96);
  const std::vector<int> doubled = Glyphs(8, text, 192);
  EXPECT_EQ(Glyphs(20, text, 96), large);
  const std::vector<int> plain = Glyphs(16, text, 96);
  EXPECT_EQ(doubled, plain);
  EXPECT_NE(plain, large);
  EXPECT_EQ(Glyphs(8, text, 192), plain);
}

class PaintInto : public testing_support::FormFixture {
 protected:
  // A list with rows, a selection and its bar, placed at (10, 5) on the form.
  songdeck::Tunelane& List() {
    host::ControlSite& site = form.Place("List1", "Songdeck.Tunelane", true);
    auto& list = dynamic_cast<songdeck::Tunelane&>(site.Control());
    for (int i = 0; i < 12; ++i) list.AddItem("Row " + std::to_string(i) + " of the list");
    list.ListIndex(2);
    site.SetExtentTwips(150, 75, site.ExtentWidth(), site.ExtentHeight());
    return list;
  }
};

TEST_F(PaintInto, ASurfaceAtAnOffsetInsideAClipIsTheRenderedSurfaceCopiedThere) {
  songdeck::Tunelane& list = List();
  const host::Canvas surface = host::RenderSurface(list);
  ASSERT_GT(surface.width(), 20);
  std::mt19937 random(3);
  struct Case {
    int x, y;
    host::PixelRect clip;
  };
  const Case cases[] = {
      {0, 0, {0, 0, 400, 300}},
      {13, 7, {20, 15, 150, 60}},    // clipped on every side
      {-30, -12, {0, 0, 400, 300}},  // partly off the canvas
      {50, 40, {60, 45, 0, 10}},     // nothing to paint
  };
  for (const Case& place : cases) {
    const host::Canvas background = Noise(400, 300, random);
    host::Canvas painted = background;
    host::Canvas expected = background;
    painted.SetClip(place.clip);
    expected.SetClip(place.clip);
    host::PaintSurface(list, painted, place.x, place.y);
    expected.Blit(surface, place.x, place.y);
    EXPECT_EQ(painted.Clip(), expected.Clip());
    EXPECT_EQ(painted.pixels(), expected.pixels()) << place.x << "," << place.y;
  }
}

TEST_F(PaintInto, AFormPaintedIntoAKeptCanvasOfAnySizeIsTheRenderedForm) {
  List();
  host::Canvas kept(7, 3, 0x123456);
  const int sizes[][2] = {{300, 200}, {300, 200}, {120, 260}, {40, 20}};
  for (const auto& size : sizes) {
    kept.SetClip({1, 1, 2, 2});  // left by whoever drew last
    host::RenderFormInto(form, kept, size[0], size[1]);
    const host::Canvas rendered = host::RenderForm(form, size[0], size[1]);
    EXPECT_EQ(kept.width(), rendered.width());
    EXPECT_EQ(kept.height(), rendered.height());
    EXPECT_EQ(kept.pixels(), rendered.pixels()) << size[0] << "x" << size[1];
  }
}

TEST(ChangedArea, IsTheSmallestRectangleAroundTheDifferences) {
  struct Case {
    std::vector<std::pair<int, int>> changed;
    host::PixelRect expected;
  };
  const Case cases[] = {
      {{}, {}},
      {{{0, 0}}, {0, 0, 1, 1}},
      {{{9, 7}}, {9, 7, 1, 1}},
      {{{2, 5}, {6, 1}}, {2, 1, 5, 5}},
      {{{0, 3}, {9, 3}}, {0, 3, 10, 1}},
      {{{4, 0}, {4, 7}, {1, 4}}, {1, 0, 4, 8}},
  };
  for (const Case& test : cases) {
    host::Canvas shown(10, 8, 0x202020);
    host::Canvas next = shown;
    for (const auto& [x, y] : test.changed) next.SetPixel(x, y, 0x303030);
    const host::PixelRect area = host::ChangedArea(shown, next);
    EXPECT_EQ(area, test.expected);
    host::TakeChanges(shown, next, area);
    EXPECT_EQ(shown.pixels(), next.pixels());
  }
  // Another size is all new.
  host::Canvas shown(4, 4, 0);
  const host::Canvas next(6, 3, 0);
  EXPECT_EQ(host::ChangedArea(shown, next), (host::PixelRect{0, 0, 6, 3}));
  host::TakeChanges(shown, next, host::ChangedArea(shown, next));
  EXPECT_EQ(shown.width(), 6);
  EXPECT_EQ(shown.pixels(), next.pixels());
}

}  // namespace
