#pragma once
// The one geometry of elements: where an element's edges fall in whole pixels, the area inside a
// picture box's border, and the border itself. Painting, hit testing, the click test of a release
// and a picture box's inner size all follow it, so a point that lands on an element by one of
// them lands on it by all.

#include <cstdint>

#include "host/render/canvas.h"

namespace host {

class Element;

// A fixed single border takes this many pixels on each side.
inline constexpr int kBorderPixels = 2;

// Pixels a border of `border_style` takes on each side: none for style 0.
int BorderPixels(int16_t border_style);
float BorderTwips(int16_t border_style, float twips_per_pixel);
// An outer extent less the border on both sides, never below 0.
float InnerTwips(float outer_twips, int16_t border_style, float twips_per_pixel);

// Twips as whole pixels, half to even, held far inside the int range.
int64_t PixelsOfTwips(double twips, double twips_per_pixel);
// A pixel coordinate held far past any canvas, so sums of edges stay in range.
int PixelEdge(int64_t pixels);

// An element's place in its host's units, and what turns those units into pixels.
struct UnitRect {
  double left, top, width, height;
};
struct PixelScale {
  double twips_per_unit_x, twips_per_unit_y;
  double twips_per_pixel_x, twips_per_pixel_y;
};

// The pixels `place` covers when its host's (0, 0) falls at (origin_x, origin_y): each edge is
// rounded on its own, so neighbours share their edges.
PixelRect ElementRect(const UnitRect& place, const PixelScale& scale, int origin_x, int origin_y);
// The part of `rect` inside a border of `border_style`.
PixelRect InnerRect(const PixelRect& rect, int16_t border_style);
bool Contains(const PixelRect& rect, int x, int y);

// The same for an element, in its parent's scale.
PixelRect ElementRect(const Element& element, int origin_x, int origin_y);
PixelRect InnerRect(const Element& element, const PixelRect& rect);

// A pointer position in an element's own units, from the corner inside its border (see
// Element::PointerTwipsPerUnitX).
struct PointerPoint {
  float x, y;
};
// Pixel (x, y) as a position on `element`, which covers `rect`.
PointerPoint PointerPointOf(const Element& element, const PixelRect& rect, int x, int y);
// Whether a position in the element's own units lies on one of the pixels inside its border.
bool PointerOn(const Element& element, float x, float y);

}  // namespace host
