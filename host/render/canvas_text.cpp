// Canvas::DrawText: FreeType's antialiased glyphs blended onto the canvas.

#include "host/automation/rounding.h"
#include "host/render/canvas.h"

namespace host {
namespace {

// `over` laid on `under` at `coverage` out of 255, channel by channel, rounded to nearest.
uint32_t Blend(uint32_t under, uint32_t over, uint32_t coverage) {
  uint32_t result = 0;
  for (int shift = 0; shift <= 16; shift += 8) {
    const uint32_t below = (under >> shift) & 0xFF;
    const uint32_t above = (over >> shift) & 0xFF;
    result |= ((above * coverage + below * (255 - coverage) + 127) / 255) << shift;
  }
  return result;
}

}  // namespace

void Canvas::DrawText(const FontStyle& font, std::u16string_view text, int x, int y,
                      uint32_t colour, double pixels_per_inch) {
  if (text.empty() || clip_.Empty()) return;
  // What every glyph needs, behind one reference: the callback then fits in std::function's own
  // storage and drawing text allocates nothing.
  struct Target {
    Canvas& canvas;
    int64_t x;
    int64_t baseline;
    int64_t clip_right;
    int64_t clip_bottom;
    uint32_t colour;

    void Draw(const GlyphCoverage& glyph) const {
      const PixelRect& clip = canvas.clip_;
      const int64_t glyph_x = x + glyph.left;
      const int64_t glyph_y = baseline + glyph.top;
      for (int row = 0; row < glyph.rows; ++row) {
        const int64_t py = glyph_y + row;
        if (py < clip.y || py >= clip_bottom) continue;
        const uint8_t* coverage = glyph.coverage + static_cast<ptrdiff_t>(row) * glyph.pitch;
        for (int column = 0; column < glyph.width; ++column) {
          const int64_t px = glyph_x + column;
          if (px < clip.x || px >= clip_right || coverage[column] == 0) continue;
          uint32_t& pixel =
              canvas.pixels_[static_cast<size_t>(py) * static_cast<size_t>(canvas.width_) +
                             static_cast<size_t>(px)];
          pixel = Blend(pixel, colour, coverage[column]);
        }
      }
    }
  };
  const Target target{
      *this,
      int64_t{x},
      int64_t{y} + static_cast<int64_t>(RoundHalfEven(AscenderPixels(font, pixels_per_inch))),
      int64_t{clip_.x} + clip_.width,
      int64_t{clip_.y} + clip_.height,
      colour};
  RenderGlyphs(font, text, pixels_per_inch,
               [&target](const GlyphCoverage& glyph) { target.Draw(glyph); });
}

}  // namespace host
