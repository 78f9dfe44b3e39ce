// Canvas::DrawText: FreeType's antialiased glyphs blended onto the canvas.

#include <algorithm>

#include "host/automation/rounding.h"
#include "host/render/blend.h"
#include "host/render/canvas.h"

namespace host {

void Canvas::DrawText(const FontStyle& font, std::u16string_view text, int x, int y,
                      uint32_t colour, double pixels_per_inch) {
  if (text.empty() || clip_.Empty()) return;
  GlyphRun run(font, text, pixels_per_inch);
  // In 64 bits: a glyph far off the canvas must not wrap round onto it.
  const int64_t baseline = int64_t{y} + static_cast<int64_t>(RoundHalfEven(run.AscenderPixels()));
  const int64_t clip_right = int64_t{clip_.x} + clip_.width;
  const int64_t clip_bottom = int64_t{clip_.y} + clip_.height;
  // Full coverage is the colour itself, as blending at 255 gives it.
  const uint32_t solid = colour & 0xFFFFFF;
  GlyphCoverage glyph{};
  while (run.Next(glyph)) {
    const int64_t glyph_x = int64_t{x} + glyph.left;
    const int64_t glyph_y = baseline + glyph.top;
    const int64_t left = std::max<int64_t>(glyph_x, clip_.x);
    const int64_t right = std::min<int64_t>(glyph_x + glyph.width, clip_right);
    const int64_t top = std::max<int64_t>(glyph_y, clip_.y);
    const int64_t bottom = std::min<int64_t>(glyph_y + glyph.rows, clip_bottom);
    if (left >= right || top >= bottom) continue;
    const ptrdiff_t columns = static_cast<ptrdiff_t>(right - left);
    for (int64_t py = top; py < bottom; ++py) {
      const uint8_t* coverage = glyph.coverage +
                                static_cast<ptrdiff_t>(py - glyph_y) * glyph.pitch +
                                static_cast<ptrdiff_t>(left - glyph_x);
      uint32_t* pixel = pixels_.data() + static_cast<ptrdiff_t>(py) * width_ + left;
      // Chosen rather than branched to: coverage changes from pixel to pixel in no pattern a
      // branch could predict.
      for (ptrdiff_t column = 0; column < columns; ++column) {
        const uint32_t cover = coverage[column];
        const uint32_t under = pixel[column];
        const uint32_t blended = cover == 255 ? solid : BlendPixel(under, colour, cover);
        pixel[column] = cover == 0 ? under : blended;
      }
    }
  }
}

}  // namespace host
