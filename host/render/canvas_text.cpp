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
  GlyphCoverage glyph{};
  while (run.Next(glyph)) {
    const int64_t glyph_x = int64_t{x} + glyph.left;
    const int64_t glyph_y = baseline + glyph.top;
    const int64_t left = std::max<int64_t>(glyph_x, clip_.x);
    const int64_t right = std::min<int64_t>(glyph_x + glyph.width, clip_right);
    const int64_t top = std::max<int64_t>(glyph_y, clip_.y);
    const int64_t bottom = std::min<int64_t>(glyph_y + glyph.rows, clip_bottom);
    if (left >= right || top >= bottom) continue;
    // The clip's columns, counted from the glyph's left edge.
    const int first_column = static_cast<int>(left - glyph_x);
    const int end_column = static_cast<int>(right - glyph_x);
    const uint8_t* coverage = glyph.coverage + static_cast<ptrdiff_t>(top - glyph_y) * glyph.pitch;
    const int* span = glyph.spans + 2 * (top - glyph_y);
    // The canvas pixel under the first column.
    uint32_t* row = pixels_.data() + static_cast<ptrdiff_t>(top) * width_ + left;
    for (int64_t py = top; py < bottom; ++py, coverage += glyph.pitch, span += 2, row += width_) {
      const int begin = std::max(first_column, span[0]);
      const int end = std::min(end_column, span[1]);
      if (begin < end)
        BlendRow(row + (begin - first_column), coverage + begin, end - begin, colour);
    }
  }
}

}  // namespace host
